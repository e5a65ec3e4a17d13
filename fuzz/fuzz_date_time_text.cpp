// The date-time grammar: never crashes, and what it accepts writes back to the same value.
#include "events/DateTimeText.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Starts from a known valid value so the checks can tell whether a read touched it: Refused
    // must leave it equal, and Invalid must leave it not valid.
    DateTime field = DateTime::fromParts(2001, 2, 3, 4, 5, 6);
    const DateTime before = field;
    const auto result = DateTimeText::read({reinterpret_cast<const char*>(data), size}, field);
    if (result == DateTimeText::Result::Refused && field != before)
        std::abort();
    if (result == DateTimeText::Result::Invalid && field.isValid())
        std::abort();
    if (result == DateTimeText::Result::Valid) {
        // A Valid result must round-trip: the text written for it reads back as Valid into an
        // equal value.
        const QByteArray text = DateTimeText::write(field);
        DateTime again;
        if (DateTimeText::read({text.constData(), std::size_t(text.size())}, again) != DateTimeText::Result::Valid ||
            again != field)
            std::abort();
    }
    return 0;
}
