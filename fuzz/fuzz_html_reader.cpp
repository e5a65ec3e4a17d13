/*
 * Feeds arbitrary bytes, decoded as GBK or UTF-8, to the HTML reader and the weather-page scraper,
 * and aborts when either breaks its contract. The Checker handler counts begin and end callbacks
 * and checks each tag and text piece while parse runs, and afterwards all the text must have been
 * consumed. scrapePage must then either succeed with a one-line string that opens on a known key,
 * or return one of three error codes and write nothing.
 */
#include "nimbrel/HtmlReader.h"
#include "nimbrel/NimbrelWeather.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Checks what the reader reports while it reads.
class Checker : public HtmlHandler {
public:
    int begins = 0;
    int ends = 0;

    void beginParse(bool&) override { ++begins; }
    void startTag(const HtmlTag& tag, bool&) override { checkTag(tag); }
    void endTag(const HtmlTag& tag, bool&) override { checkTag(tag); }
    void characters(const QString& text, bool&) override { check(!text.isEmpty()); }
    void comment(const QString&, bool&) override {}
    void endParse(bool aborted) override {
        check(!aborted);
        ++ends;
    }

private:
    static void checkTag(const HtmlTag& tag) {
        check(!tag.name.isEmpty());
        check(tag.name == tag.name.trimmed());
        for (const auto& [name, value] : tag.attributes) {
            check(!name.isEmpty() && name.front().isLetter());
            check(!value.contains(u'\n'));
        }
    }
};

} // namespace

// The first byte picks how the rest is decoded, as the page arrives in GBK or is typed in UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QString text;
    if (data[0] & 1) {
        QStringDecoder gbk("GBK");
        // Without a GBK codec in the Qt build the decoder is invalid, so Latin-1 is used instead
        // and every byte still becomes one character.
        text = gbk.isValid() ? gbk.decode(bytes) : QString::fromLatin1(bytes);
    } else {
        text = QString::fromUtf8(bytes);
    }

    Checker checker;
    HtmlReader reader(checker);
    const qsizetype consumed = reader.parse(text);
    check(consumed == text.size());
    // Empty text gets no callbacks at all. Any other text gets one beginParse and one endParse,
    // and endParse itself aborts if the parse was reported as aborted.
    check(checker.begins == (text.isEmpty() ? 0 : 1));
    check(checker.ends == checker.begins);

    // Whatever the page holds, the scraped content stays one line the tags can split.
    QString days;
    const int result = nimbrel::scrapePage(text, days);
    if (result == 0) {
        check(!days.isEmpty());
        check(!days.contains(u'\n') && !days.contains(u'\r'));
        check(days.startsWith(u"TP=") || days.startsWith(u",") || days.startsWith(u"C1=") || days.startsWith(u"L=") ||
              days.startsWith(u"W1="));
    } else {
        check(result == nimbrel::CityNotFound || result == nimbrel::PageNotReadable ||
              result == nimbrel::NoWeatherData);
        check(days.isEmpty());
    }
    return 0;
}
