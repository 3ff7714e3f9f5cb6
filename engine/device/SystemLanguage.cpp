/*
 * Maps locale strings to SystemLanguage values and those values to English names.
 * SystemLanguageFromLocale cuts the locale into a language code and the parts after it, looks the
 * code up in kCodes, and looks at the remaining parts only for Chinese, where script or territory
 * selects the written form. SystemLanguageName works separately, indexing kNames by enum value.
 * Both fall back to Unknown when nothing fits.
 */
#include "engine/device/SystemLanguage.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

// Indexed by the numeric enum value, so the order here must follow the enumerators, and a new
// language needs its entry at the same position in both. Unknown has to stay last because
// SystemLanguageName uses back() as its fallback. The array size must be changed along with the
// list: too few names would leave empty entries at the end, including the one back() returns.
constexpr std::array<std::string_view, 43> kNames = {"Afrikaans",
                                                     "Arabic",
                                                     "Basque",
                                                     "Belarusian",
                                                     "Bulgarian",
                                                     "Catalan",
                                                     "Chinese",
                                                     "Czech",
                                                     "Danish",
                                                     "Dutch",
                                                     "English",
                                                     "Estonian",
                                                     "Faroese",
                                                     "Finnish",
                                                     "French",
                                                     "German",
                                                     "Greek",
                                                     "Hebrew",
                                                     "Hungarian",
                                                     "Icelandic",
                                                     "Indonesian",
                                                     "Italian",
                                                     "Japanese",
                                                     "Korean",
                                                     "Latvian",
                                                     "Lithuanian",
                                                     "Norwegian",
                                                     "Polish",
                                                     "Portuguese",
                                                     "Romanian",
                                                     "Russian",
                                                     "SerboCroatian",
                                                     "Slovak",
                                                     "Slovenian",
                                                     "Spanish",
                                                     "Swedish",
                                                     "Thai",
                                                     "Turkish",
                                                     "Ukrainian",
                                                     "Vietnamese",
                                                     "ChineseSimplified",
                                                     "ChineseTraditional",
                                                     "Unknown"};

// ISO 639 codes (two-letter, plus the old and three-letter forms locales still use).
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

// The cast to unsigned char is required, since std::tolower is undefined for negative values other
// than EOF. Lowering lets "ZH" and "zh" match the lowercase codes and parts used below.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    auto i = static_cast<std::size_t>(language);
    // A value past the table gives "Unknown" instead of reading out of bounds; a negative one
    // would turn into a huge index and end the same way.
    return i < kNames.size() ? kNames[i] : kNames.back();
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 style "zh-Hant-TW" too.
    std::size_t end = locale.find_first_of(".@");
    // Without a codeset or modifier, end is npos and substr keeps the whole string. "zh_TW.UTF-8"
    // becomes "zh_TW", and "C.UTF-8" becomes "C".
    std::string_view name = locale.substr(0, end);
    std::size_t sep = name.find_first_of("_-");
    // With no separator the whole name is the language, so a bare "de" works like "de_DE".
    std::string lang = Lower(name.substr(0, sep));
    // The npos test is needed because npos + 1 wraps to 0, which would make rest the whole name. A
    // trailing separator, as in "zh_", is harmless: substr at the very end gives an empty string.
    std::string rest = sep == std::string_view::npos ? std::string() : Lower(name.substr(sep + 1));

    // Stays Unknown for codes that are not in the table, such as the "c" from the "C" locale, and
    // for an empty locale.
    SystemLanguage found = SystemLanguage::Unknown;
    // The code must match as a whole, so a three-letter code does not match a two-letter entry
    // that it begins with.
    for (auto& [code, l] : kCodes)
        if (code == lang) found = l;
    // For the other languages the territory makes no difference: "pt_BR" and "pt_PT" both give
    // Portuguese.
    if (found != SystemLanguage::Chinese) return found;

    // Compares whole parts rather than searching for text inside rest, so "mo" does not match the
    // start of "mong".
    auto has = [&](std::string_view part) {
        // Parts of the territory/script, split on '_' or '-'.
        std::size_t at = 0;
        // For "hant-tw" the parts are 0 to 4 and 5 to 7, after which at is 8 and the loop ends.
        // The <= lets an empty rest be looked at once as a single empty part, and at equal to the
        // size is still a valid start for substr.
        while (at <= rest.size()) {
            std::size_t next = rest.find_first_of("_-", at);
            // The last part has no separator after it, so it runs to the end of rest; this also
            // keeps next + 1 from wrapping back to 0, which would loop forever.
            if (next == std::string::npos) next = rest.size();
            if (std::string_view(rest).substr(at, next - at) == part) return true;
            at = next + 1;
        }
        return false;
    };
    // Either the script or a territory decides: "zh-Hant" and "zh_HK" both give the traditional
    // form.
    if (has("hant") || has("tw") || has("hk") || has("mo"))
        return SystemLanguage::ChineseTraditional;
    if (has("hans") || has("cn") || has("sg")) return SystemLanguage::ChineseSimplified;
    // Reached when no listed script or territory is present, as with a plain "zh"; the general
    // value leaves the written form open to the caller.
    return SystemLanguage::Chinese;
}

}  // namespace engine
