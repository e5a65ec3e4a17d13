/*
 * Checks the content-string helpers on arbitrary UTF-8. The header section is always found and
 * holds no '|'. A section found for a day holds no '|' and contains its own TP= key, and its
 * parsed pairs include TP with no separator inside any key or value. The image selector taken from
 * the first 12 characters is at most 12 long.
 */
#include "common/ContentString.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

// The input is a content string; the first byte picks the pair separator and the day asked for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QChar separator = (data[0] & 1) ? u',' : u';';
    // Bits 1 to 4 give a day from 0 to 15; for example, first byte 0x1B gives separator ',' and
    // day 13.
    const QString day = QString::number(data[0] >> 1 & 15);
    const QString content = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const std::optional<QStringView> header = content::findSection(content, QStringView(), separator);
    check(header.has_value());
    check(!header->contains(u'|'));
    const std::optional<QStringView> section = content::findSection(content, day, separator);
    if (section) {
        check(!section->contains(u'|'));
        check(section->contains(QStringLiteral("TP=") + day));
        const content::Pairs pairs = content::parsePairs(*section, separator);
        check(pairs.contains(QStringLiteral("TP")));
        for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
            check(!it.key().contains(separator) && !it.value().contains(separator));
    }
    const content::ImageSelector chosen = content::imageSelector(content.left(12));
    check(chosen.selector.size() <= 12);
    return 0;
}
