/*
 * Maps language identifiers to the language file that l10n::Start loads and to a name to show.
 * Each identifier has its own row, so the regional variants of one language repeat the same file
 * and name. Lookup is a linear scan, and an identifier the table lacks falls back to the first
 * row.
 */
#include "l10n/Localization.h"

#include <algorithm>

namespace l10n {

namespace {
// English first: it stands for every identifier the table does not list.
constexpr Language Table[] = {
    {0x409, "en_us.xml", "English"},
    {0x401, "ar_ae.xml", "Arabic"},
    {0x801, "ar_ae.xml", "Arabic"},
    {0xC01, "ar_ae.xml", "Arabic"},
    {0x1001, "ar_ae.xml", "Arabic"},
    {0x1401, "ar_ae.xml", "Arabic"},
    {0x1801, "ar_ae.xml", "Arabic"},
    {0x1C01, "ar_ae.xml", "Arabic"},
    {0x2001, "ar_ae.xml", "Arabic"},
    {0x2401, "ar_ae.xml", "Arabic"},
    {0x2801, "ar_ae.xml", "Arabic"},
    {0x2C01, "ar_ae.xml", "Arabic"},
    {0x3001, "ar_ae.xml", "Arabic"},
    {0x3401, "ar_ae.xml", "Arabic"},
    {0x3801, "ar_ae.xml", "Arabic"},
    {0x3C01, "ar_ae.xml", "Arabic"},
    {0x4001, "ar_ae.xml", "Arabic"},
    {0x402, "bg_bg.xml", "Bulgarian"},
    {0x403, "ca_es.xml", "Catalan"},
    {0x404, "zh_tw.xml", "Chinese Traditional"},
    {0xC04, "zh_tw.xml", "Chinese Traditional"},
    {0x405, "cz_cz.xml", "Czech"},
    {0x406, "da_dk.xml", "Danish"},
    {0x407, "de_de.xml", "German"},
    {0x807, "de_de.xml", "German"},
    {0xC07, "de_de.xml", "German"},
    {0x1007, "de_de.xml", "German"},
    {0x1407, "de_de.xml", "German"},
    {0x408, "el_gr.xml", "Greek"},
    {0x40A, "es_es.xml", "Spanish"},
    {0x80A, "es_es.xml", "Spanish"},
    {0xC0A, "es_es.xml", "Spanish"},
    {0x100A, "es_es.xml", "Spanish"},
    {0x140A, "es_es.xml", "Spanish"},
    {0x180A, "es_es.xml", "Spanish"},
    {0x1C0A, "es_es.xml", "Spanish"},
    {0x200A, "es_es.xml", "Spanish"},
    {0x240A, "es_es.xml", "Spanish"},
    {0x280A, "es_es.xml", "Spanish"},
    {0x300A, "es_es.xml", "Spanish"},
    {0x340A, "es_es.xml", "Spanish"},
    {0x380A, "es_es.xml", "Spanish"},
    {0x3C0A, "es_es.xml", "Spanish"},
    {0x400A, "es_es.xml", "Spanish"},
    {0x440A, "es_es.xml", "Spanish"},
    {0x480A, "es_es.xml", "Spanish"},
    {0x4C0A, "es_es.xml", "Spanish"},
    {0x500A, "es_es.xml", "Spanish"},
    {0x2C0A, "es_ar.xml", "Spanish(Argentina)"},
    {0x40B, "fi_fi.xml", "Finnish"},
    {0x40C, "fr_fr.xml", "French"},
    {0x80C, "fr_fr.xml", "French"},
    {0xC0C, "fr_fr.xml", "French"},
    {0x100C, "fr_fr.xml", "French"},
    {0x140C, "fr_fr.xml", "French"},
    {0x180C, "fr_fr.xml", "French"},
    {0x40D, "he_il.xml", "Hebrew"},
    {0x40E, "hu_hu.xml", "Hungarian"},
    {0x410, "it_it.xml", "Italian"},
    {0x810, "it_it.xml", "Italian"},
    {0x411, "jp_jp.xml", "Japanese"},
    {0x412, "ko_kr.xml", "Korean"},
    {0x812, "ko_kr.xml", "Korean"},
    {0x413, "nl_nl.xml", "Dutch"},
    {0x813, "nl_nl.xml", "Dutch"},
    {0x414, "nb_no.xml", "Norwegian"},
    {0x814, "nb_no.xml", "Norwegian"},
    {0x415, "pl_pl.xml", "Polish"},
    {0x416, "pt_br.xml", "Portuguese (Brazilian)"},
    {0x816, "pt_pt.xml", "Portuguese"},
    {0x418, "ro_ro.xml", "Romanian"},
    {0x419, "ru_ru.xml", "Russian"},
    {0x41D, "sv_se.xml", "Swedish"},
    {0x81D, "sv_se.xml", "Swedish"},
    {0x41E, "th_th.xml", "Thai"},
    {0x41F, "tr_tr.xml", "Turkish"},
    {0x424, "sl_si.xml", "Slovenian"},
    {0x425, "et_ee.xml", "Estonian"},
    {0x426, "lv_lv.xml", "Latvian"},
    {0x427, "lt_lt.xml", "Lithuanian"},
    {0x827, "lt_lt.xml", "Lithuanian"},
    {0x456, "gl_es.xml", "Galician"},
    {0x804, "zh_cn.xml", "Chinese Simplified"},
    {0x1004, "zh_cn.xml", "Chinese Simplified"},
};

// Scans every row, and the first row with a matching id wins, so a repeated id would hide the
// later rows. An unknown id returns Table[0] instead of failing, so FileName and DisplayName
// always get a row.
const Language& entry(int languageId) {
    const auto found = std::find_if(std::begin(Table), std::end(Table),
                                    [languageId](const Language& language) { return language.id == languageId; });
    return found == std::end(Table) ? Table[0] : *found;
}
} // namespace

// Built from Latin-1 because every file name in the table is ASCII. Start appends it to
// ProgramFolder() + "lang/" and checks that the file exists, so a listed but absent file makes
// Start fail instead of falling back.
QString FileName(int languageId) {
    return QString::fromLatin1(entry(languageId).fileName);
}

// Rows that share a file also share a display name, so a name does not identify a single
// identifier.
QString DisplayName(int languageId) {
    return QString::fromLatin1(entry(languageId).displayName);
}

// Every row in table order, duplicates included; a list built from it shows each language name
// once per identifier.
std::span<const Language> Languages() {
    return Table;
}

} // namespace l10n
