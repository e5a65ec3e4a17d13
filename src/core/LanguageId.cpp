/*
 * Maps a Qt locale to a Windows language identifier by searching one ordered table in three
 * passes: language, territory and script together; then the language's territory-free rows; then
 * any row of the language, reduced to its default form. A language the table lacks ends at English
 * (US). userDefaultLanguageId feeds this with the user's first UI language. Row order is part of
 * the rule, because each pass returns its first match.
 */
#include "core/LanguageId.h"

#include <QLocale>
#include <QStringList>

namespace {

// One table row: a locale pattern and the identifier it maps to.
struct LocaleLangId {
    // Must equal the locale's language in every pass.
    QLocale::Language language;
    QLocale::Script script;       // AnyScript: whatever the locale's script
    QLocale::Territory territory; // AnyTerritory: the language's own default, tried after the territories
    // Returned as is by the first two passes; the third keeps only its low ten bits.
    int id;
};

using L = QLocale;
// Shorthand used by the table rows for matching any script and for having no particular territory.
constexpr L::Script Any = L::AnyScript;
constexpr L::Territory Anywhere = L::AnyTerritory;

// The Windows identifiers of the locales Windows knows. Within a language, rows for one script come
// before script-free ones, because the first match wins.
constexpr LocaleLangId Table[] = {
    {L::Arabic, Any, L::SaudiArabia, 0x401},
    {L::Arabic, Any, L::Iraq, 0x801},
    {L::Arabic, Any, L::Egypt, 0xC01},
    {L::Arabic, Any, L::Libya, 0x1001},
    {L::Arabic, Any, L::Algeria, 0x1401},
    {L::Arabic, Any, L::Morocco, 0x1801},
    {L::Arabic, Any, L::Tunisia, 0x1C01},
    {L::Arabic, Any, L::Oman, 0x2001},
    {L::Arabic, Any, L::Yemen, 0x2401},
    {L::Arabic, Any, L::Syria, 0x2801},
    {L::Arabic, Any, L::Jordan, 0x2C01},
    {L::Arabic, Any, L::Lebanon, 0x3001},
    {L::Arabic, Any, L::Kuwait, 0x3401},
    {L::Arabic, Any, L::UnitedArabEmirates, 0x3801},
    {L::Arabic, Any, L::Bahrain, 0x3C01},
    {L::Arabic, Any, L::Qatar, 0x4001},
    {L::Bulgarian, Any, L::Bulgaria, 0x402},
    {L::Catalan, Any, L::Spain, 0x403},
    {L::Chinese, Any, L::Taiwan, 0x404},
    {L::Chinese, Any, L::China, 0x804},
    {L::Chinese, Any, L::HongKong, 0xC04},
    {L::Chinese, Any, L::Singapore, 0x1004},
    {L::Chinese, Any, L::Macao, 0x1404},
    {L::Chinese, L::SimplifiedHanScript, Anywhere, 0x804},
    {L::Chinese, L::TraditionalHanScript, Anywhere, 0x404},
    {L::Czech, Any, L::Czechia, 0x405},
    {L::Danish, Any, L::Denmark, 0x406},
    {L::German, Any, L::Germany, 0x407},
    {L::German, Any, L::Switzerland, 0x807},
    {L::German, Any, L::Austria, 0xC07},
    {L::German, Any, L::Luxembourg, 0x1007},
    {L::German, Any, L::Liechtenstein, 0x1407},
    {L::Greek, Any, L::Greece, 0x408},
    {L::English, Any, L::UnitedStates, 0x409},
    {L::English, Any, L::UnitedKingdom, 0x809},
    {L::English, Any, L::Australia, 0xC09},
    {L::English, Any, L::Canada, 0x1009},
    {L::English, Any, L::NewZealand, 0x1409},
    {L::English, Any, L::Ireland, 0x1809},
    {L::English, Any, L::SouthAfrica, 0x1C09},
    {L::English, Any, L::Jamaica, 0x2009},
    {L::English, Any, L::Belize, 0x2809},
    {L::English, Any, L::TrinidadAndTobago, 0x2C09},
    {L::English, Any, L::Zimbabwe, 0x3009},
    {L::English, Any, L::Philippines, 0x3409},
    {L::English, Any, L::India, 0x4009},
    {L::English, Any, L::Malaysia, 0x4409},
    {L::English, Any, L::Singapore, 0x4809},
    // Spain maps to the modern sort order, as Windows reports it for Spanish users.
    {L::Spanish, Any, L::Spain, 0xC0A},
    {L::Spanish, Any, L::Mexico, 0x80A},
    {L::Spanish, Any, L::Guatemala, 0x100A},
    {L::Spanish, Any, L::CostaRica, 0x140A},
    {L::Spanish, Any, L::Panama, 0x180A},
    {L::Spanish, Any, L::DominicanRepublic, 0x1C0A},
    {L::Spanish, Any, L::Venezuela, 0x200A},
    {L::Spanish, Any, L::Colombia, 0x240A},
    {L::Spanish, Any, L::Peru, 0x280A},
    {L::Spanish, Any, L::Argentina, 0x2C0A},
    {L::Spanish, Any, L::Ecuador, 0x300A},
    {L::Spanish, Any, L::Chile, 0x340A},
    {L::Spanish, Any, L::Uruguay, 0x380A},
    {L::Spanish, Any, L::Paraguay, 0x3C0A},
    {L::Spanish, Any, L::Bolivia, 0x400A},
    {L::Spanish, Any, L::ElSalvador, 0x440A},
    {L::Spanish, Any, L::Honduras, 0x480A},
    {L::Spanish, Any, L::Nicaragua, 0x4C0A},
    {L::Spanish, Any, L::PuertoRico, 0x500A},
    {L::Spanish, Any, L::UnitedStates, 0x540A},
    {L::Spanish, Any, L::LatinAmerica, 0x580A},
    {L::Finnish, Any, L::Finland, 0x40B},
    {L::French, Any, L::France, 0x40C},
    {L::French, Any, L::Belgium, 0x80C},
    {L::French, Any, L::Canada, 0xC0C},
    {L::French, Any, L::Switzerland, 0x100C},
    {L::French, Any, L::Luxembourg, 0x140C},
    {L::French, Any, L::Monaco, 0x180C},
    {L::Hebrew, Any, L::Israel, 0x40D},
    {L::Hungarian, Any, L::Hungary, 0x40E},
    {L::Icelandic, Any, L::Iceland, 0x40F},
    {L::Italian, Any, L::Italy, 0x410},
    {L::Italian, Any, L::Switzerland, 0x810},
    {L::Japanese, Any, L::Japan, 0x411},
    {L::Korean, Any, L::SouthKorea, 0x412},
    {L::Dutch, Any, L::Netherlands, 0x413},
    {L::Dutch, Any, L::Belgium, 0x813},
    {L::NorwegianBokmal, Any, L::Norway, 0x414},
    {L::NorwegianNynorsk, Any, Anywhere, 0x814},
    {L::Polish, Any, L::Poland, 0x415},
    {L::Portuguese, Any, L::Brazil, 0x416},
    {L::Portuguese, Any, L::Portugal, 0x816},
    {L::Romansh, Any, L::Switzerland, 0x417},
    {L::Romanian, Any, L::Romania, 0x418},
    {L::Romanian, Any, L::Moldova, 0x818},
    {L::Russian, Any, L::Russia, 0x419},
    {L::Russian, Any, L::Moldova, 0x819},
    {L::Croatian, Any, L::Croatia, 0x41A},
    {L::Croatian, Any, L::BosniaAndHerzegovina, 0x101A},
    {L::Serbian, L::LatinScript, L::BosniaAndHerzegovina, 0x181A},
    {L::Serbian, L::CyrillicScript, L::BosniaAndHerzegovina, 0x1C1A},
    {L::Serbian, L::LatinScript, L::Serbia, 0x241A},
    {L::Serbian, L::CyrillicScript, L::Serbia, 0x281A},
    {L::Serbian, L::LatinScript, L::Montenegro, 0x2C1A},
    {L::Serbian, L::CyrillicScript, L::Montenegro, 0x301A},
    {L::Serbian, L::LatinScript, Anywhere, 0x81A},
    {L::Serbian, Any, Anywhere, 0xC1A},
    {L::Bosnian, L::CyrillicScript, Anywhere, 0x201A},
    {L::Bosnian, Any, Anywhere, 0x141A},
    {L::Slovak, Any, L::Slovakia, 0x41B},
    {L::Albanian, Any, L::Albania, 0x41C},
    {L::Swedish, Any, L::Sweden, 0x41D},
    {L::Swedish, Any, L::Finland, 0x81D},
    {L::Thai, Any, L::Thailand, 0x41E},
    {L::Turkish, Any, L::Turkey, 0x41F},
    {L::Urdu, Any, L::Pakistan, 0x420},
    {L::Urdu, Any, L::India, 0x820},
    {L::Indonesian, Any, L::Indonesia, 0x421},
    {L::Ukrainian, Any, L::Ukraine, 0x422},
    {L::Belarusian, Any, L::Belarus, 0x423},
    {L::Slovenian, Any, L::Slovenia, 0x424},
    {L::Estonian, Any, L::Estonia, 0x425},
    {L::Latvian, Any, L::Latvia, 0x426},
    {L::Lithuanian, Any, L::Lithuania, 0x427},
    {L::Tajik, Any, L::Tajikistan, 0x428},
    {L::Persian, Any, L::Iran, 0x429},
    {L::Persian, Any, L::Afghanistan, 0x48C},
    {L::Vietnamese, Any, L::Vietnam, 0x42A},
    {L::Armenian, Any, L::Armenia, 0x42B},
    {L::Azerbaijani, L::CyrillicScript, Anywhere, 0x82C},
    {L::Azerbaijani, Any, Anywhere, 0x42C},
    {L::Basque, Any, L::Spain, 0x42D},
    {L::UpperSorbian, Any, L::Germany, 0x42E},
    {L::Macedonian, Any, L::Macedonia, 0x42F},
    {L::Tswana, Any, L::SouthAfrica, 0x432},
    {L::Xhosa, Any, L::SouthAfrica, 0x434},
    {L::Zulu, Any, L::SouthAfrica, 0x435},
    {L::Afrikaans, Any, L::SouthAfrica, 0x436},
    {L::Georgian, Any, L::Georgia, 0x437},
    {L::Faroese, Any, L::FaroeIslands, 0x438},
    {L::Hindi, Any, L::India, 0x439},
    {L::Maltese, Any, L::Malta, 0x43A},
    {L::NorthernSami, Any, L::Norway, 0x43B},
    {L::Irish, Any, L::Ireland, 0x83C},
    {L::Malay, Any, L::Malaysia, 0x43E},
    {L::Malay, Any, L::Brunei, 0x83E},
    {L::Kazakh, Any, L::Kazakhstan, 0x43F},
    {L::Kyrgyz, Any, L::Kyrgyzstan, 0x440},
    {L::Swahili, Any, L::Kenya, 0x441},
    {L::Turkmen, Any, L::Turkmenistan, 0x442},
    {L::Uzbek, L::CyrillicScript, Anywhere, 0x843},
    {L::Uzbek, Any, Anywhere, 0x443},
    {L::Tatar, Any, L::Russia, 0x444},
    {L::Bangla, Any, L::India, 0x445},
    {L::Bangla, Any, L::Bangladesh, 0x845},
    {L::Punjabi, Any, L::India, 0x446},
    {L::Gujarati, Any, L::India, 0x447},
    {L::Odia, Any, L::India, 0x448},
    {L::Tamil, Any, L::India, 0x449},
    {L::Tamil, Any, L::SriLanka, 0x849},
    {L::Telugu, Any, L::India, 0x44A},
    {L::Kannada, Any, L::India, 0x44B},
    {L::Malayalam, Any, L::India, 0x44C},
    {L::Assamese, Any, L::India, 0x44D},
    {L::Marathi, Any, L::India, 0x44E},
    {L::Sanskrit, Any, L::India, 0x44F},
    {L::Mongolian, Any, L::Mongolia, 0x450},
    {L::Tibetan, Any, L::China, 0x451},
    {L::Welsh, Any, L::UnitedKingdom, 0x452},
    {L::Khmer, Any, L::Cambodia, 0x453},
    {L::Lao, Any, L::Laos, 0x454},
    {L::Galician, Any, L::Spain, 0x456},
    {L::Konkani, Any, L::India, 0x457},
    {L::Syriac, Any, L::Syria, 0x45A},
    {L::Sinhala, Any, L::SriLanka, 0x45B},
    {L::Amharic, Any, L::Ethiopia, 0x45E},
    {L::Nepali, Any, L::Nepal, 0x461},
    {L::WesternFrisian, Any, L::Netherlands, 0x462},
    {L::Pashto, Any, L::Afghanistan, 0x463},
    {L::Filipino, Any, L::Philippines, 0x464},
    {L::Divehi, Any, L::Maldives, 0x465},
    {L::Hausa, Any, L::Nigeria, 0x468},
    {L::Yoruba, Any, L::Nigeria, 0x46A},
    {L::NorthernSotho, Any, L::SouthAfrica, 0x46C},
    {L::Luxembourgish, Any, L::Luxembourg, 0x46E},
    {L::Kalaallisut, Any, L::Greenland, 0x46F},
    {L::Igbo, Any, L::Nigeria, 0x470},
    {L::Uyghur, Any, L::China, 0x480},
    {L::Maori, Any, L::NewZealand, 0x481},
    {L::Corsican, Any, L::France, 0x483},
    {L::Kinyarwanda, Any, L::Rwanda, 0x487},
    {L::Wolof, Any, L::Senegal, 0x488},
    {L::Breton, Any, L::France, 0x47E},
    {L::Gaelic, Any, L::UnitedKingdom, 0x491},
    {L::CentralKurdish, Any, L::Iraq, 0x492},
};

// Returned when no row names the language at all, as for QLocale's C locale.
constexpr int EnglishUnitedStates = 0x409;
// OR-ed onto the low ten bits that PrimaryMask keeps from a row, forming the language's default
// identifier.
constexpr int SublangDefault = 0x400;
// Keeps the low ten bits of an identifier; the bits above are replaced by SublangDefault.
constexpr int PrimaryMask = 0x3FF;

// A row with AnyScript fits every locale script; a row with a script fits only that script, which
// is how the Serbian Latin and Cyrillic rows split.
bool scriptMatches(const LocaleLangId& row, QLocale::Script script) {
    return row.script == Any || row.script == script;
}

} // namespace

// Three passes over the table, each returning its first match, so an earlier pass wins whenever
// two could match.
int languageIdFromLocale(const QLocale& locale) {
    const QLocale::Language language = locale.language();
    // Script and territory are read as QLocale resolved them, so a locale built from a bare
    // language name carries that language's likely script and territory.
    const QLocale::Script script = locale.script();
    // A locale with AnyTerritory already matches the territory-free rows in the first pass.
    const QLocale::Territory territory = locale.territory();

    // Pass one: language and territory equal, script compatible; Serbian in Cyrillic script for
    // Serbia gives 0x281A, while the Latin row for Serbia is skipped.
    for (const LocaleLangId& row : Table) {
        if (row.language == language && row.territory == territory && scriptMatches(row, script))
            return row.id;
    }
    // Pass two: territory-free rows, script-specific ones first. Chinese in Simplified Han script
    // for Malaysia, which has no Chinese row, gives 0x804; Serbian Latin in Croatia gives 0x81A,
    // and Serbian Cyrillic there falls to the script-free 0xC1A.
    for (const LocaleLangId& row : Table) {
        if (row.language == language && row.territory == Anywhere && scriptMatches(row, script))
            return row.id;
    }
    // A territory Windows has no identifier for: the language's default sublanguage.
    for (const LocaleLangId& row : Table) {
        // Pass three: the first row of the language, its low ten bits kept and SublangDefault set.
        // Spanish for Cuba takes the Spain row: 0xC0A & 0x3FF is 0x00A, giving 0x40A rather than
        // 0xC0A.
        if (row.language == language)
            return SublangDefault | (row.id & PrimaryMask);
    }
    // Reached only when no row names the language.
    return EnglishUnitedStates;
}

// Takes the first entry of the user's UI languages, which Qt orders by preference, and maps it
// like any locale.
int userDefaultLanguageId() {
    // The UI language follows LANGUAGE/LC_MESSAGES, which uiLanguages honours and QLocale::system()'s
    // name (taken from the number formats) does not.
    const QStringList languages = QLocale::system().uiLanguages();
    // QLocale builds a locale from that name; an empty list falls back to the system locale
    // itself.
    return languageIdFromLocale(languages.isEmpty() ? QLocale::system() : QLocale(languages.constFirst()));
}
