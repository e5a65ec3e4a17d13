// The events-file reader: any bytes either load or are refused; a loaded file's events survive
// a write and a second read unchanged.
#include "events/CalendarEvent.h"
#include "events/EventXml.h"
#include "xml/XmlDocument.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {
CCalendarEvent reread(const CCalendarEvent& record) {
    xml::Document out;
    EventXml::fill(out.doc().append_child("Event"), record);
    xml::Document in;
    if (!in.loadBytes(out.toBytes()).ok)
        std::abort(); // what we write must read back
    CCalendarEvent back;
    EventXml::read(in.root(), back, QStringLiteral("No subject"));
    return back;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    xml::Document document;
    if (!document.loadBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))).ok)
        return 0;
    for (const pugi::xpath_node& node : xml::select(document.doc(), "//Event")) {
        CCalendarEvent first;
        EventXml::read(node.node(), first, QStringLiteral("No subject"));
        // One pass normalises (Inteval at least 1, defaults for what is not written); after it,
        // writing and reading must lose nothing.
        const CCalendarEvent second = reread(first);
        const CCalendarEvent third = reread(second);
        if (!third.sameFields(second))
            std::abort();
    }
    return 0;
}
