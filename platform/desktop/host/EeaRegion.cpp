/*
 * Guesses from the machine's settings whether a player is in the EEA. SystemZone and SystemLocale
 * read environment variables and system files, CountryOfZone and CountryOfLocale reduce such
 * strings to two-letter codes, and Decide joins the two answers. Decide takes its strings as
 * arguments instead of reading the system, so it gives the same answer for the same input.
 * Anything missing or unrecognised becomes an empty string, which counts as outside.
 */
#include "platform/desktop/host/EeaRegion.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace platform {

namespace {
// The EU members plus Iceland, Liechtenstein and Norway.
constexpr std::array<std::string_view, 30> kEea = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT",
    "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO"};

// Time zones of the EEA and their countries.
constexpr std::pair<std::string_view, std::string_view> kZones[] = {
    {"Europe/Vienna", "AT"},     {"Europe/Brussels", "BE"},  {"Europe/Sofia", "BG"},
    {"Europe/Zagreb", "HR"},     {"Asia/Nicosia", "CY"},     {"Asia/Famagusta", "CY"},
    {"Europe/Nicosia", "CY"},    {"Europe/Prague", "CZ"},    {"Europe/Copenhagen", "DK"},
    {"Europe/Tallinn", "EE"},    {"Europe/Helsinki", "FI"},  {"Europe/Mariehamn", "FI"},
    {"Europe/Paris", "FR"},      {"Europe/Berlin", "DE"},    {"Europe/Busingen", "DE"},
    {"Europe/Athens", "GR"},     {"Europe/Budapest", "HU"},  {"Europe/Dublin", "IE"},
    {"Europe/Rome", "IT"},       {"Europe/Riga", "LV"},      {"Europe/Vilnius", "LT"},
    {"Europe/Luxembourg", "LU"}, {"Europe/Malta", "MT"},     {"Europe/Amsterdam", "NL"},
    {"Europe/Warsaw", "PL"},     {"Europe/Lisbon", "PT"},    {"Atlantic/Madeira", "PT"},
    {"Atlantic/Azores", "PT"},   {"Europe/Bucharest", "RO"}, {"Europe/Bratislava", "SK"},
    {"Europe/Ljubljana", "SI"},  {"Europe/Madrid", "ES"},    {"Africa/Ceuta", "ES"},
    {"Atlantic/Canary", "ES"},   {"Europe/Stockholm", "SE"}, {"Atlantic/Reykjavik", "IS"},
    {"Europe/Vaduz", "LI"},      {"Europe/Oslo", "NO"},      {"Arctic/Longyearbyen", "NO"},
};

// Unset and empty variables both come back empty, so callers need one test; a null pointer must
// not reach std::string.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
}  // namespace

bool EeaRegion::IsEeaCountry(std::string_view country) {
    return std::find(kEea.begin(), kEea.end(), country) != kEea.end();
}

std::string EeaRegion::CountryOfZone(std::string_view zone) {
    // TZ may start with ':' and may carry a path to the zone file.
    if (!zone.empty() && zone.front() == ':') zone.remove_prefix(1);
    // The 9 is the length of "zoneinfo/": "/usr/share/zoneinfo/Europe/Berlin" leaves
    // "Europe/Berlin", the form the table holds.
    if (auto at = zone.find("zoneinfo/"); at != std::string_view::npos) zone.remove_prefix(at + 9);
    for (const auto& [name, country] : kZones)
        if (name == zone) return std::string(country);
    return {};
}

std::string EeaRegion::CountryOfLocale(std::string_view locale) {
    // language[_TERRITORY][.codeset][@modifier]
    auto us = locale.find('_');
    if (us == std::string_view::npos) return {};
    std::string_view rest = locale.substr(us + 1);
    // Without a codeset or modifier the search gives npos, which min cuts to the length;
    // "AT.UTF-8" is cut at 2 to "AT".
    std::string country(rest.substr(0, std::min(rest.find_first_of(".@"), rest.size())));
    if (country.size() != 2) return {};
    // The EEA table is upper case and compared exactly, so "de_at" has to become "AT".
    for (char& c : country)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return country;
}

std::string EeaRegion::SystemZone() {
    if (std::string tz = Env("TZ"); !tz.empty()) return tz;
    std::ifstream in("/etc/timezone");
    std::string zone;
    if (in && std::getline(in, zone) && !zone.empty()) return zone;
    std::error_code ec;
    // With the error code this does not throw: a missing or ordinary file yields an empty zone.
    // The target keeps its path, which CountryOfZone strips.
    auto target = std::filesystem::read_symlink("/etc/localtime", ec);
    return ec ? std::string() : target.string();
}

std::string EeaRegion::SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (std::string v = Env(name); !v.empty()) return v;
    return {};
}

// One hit is enough: "Europe/Berlin" with "en_US" is inside, and so is "America/New_York" with
// "de_DE". Two empty strings give false.
bool EeaRegion::Decide(std::string_view zone, std::string_view locale) {
    return !CountryOfZone(zone).empty() || IsEeaCountry(CountryOfLocale(locale));
}

}  // namespace platform
