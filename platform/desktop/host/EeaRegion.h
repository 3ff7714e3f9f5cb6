#pragma once
#include <string>
#include <string_view>

namespace platform {

/// Whether a desktop player is in the European Economic Area, judged from
/// the system's time-zone region and the locale's country, as well as a
/// machine without a location service can.
class EeaRegion {
public:
    /// True for the two-letter code of an EEA country (upper case).
    static bool IsEeaCountry(std::string_view country);
    /// The country of a time zone name ("Europe/Berlin" -> "DE"); empty when
    /// the zone is not one of the EEA's or not known.
    static std::string CountryOfZone(std::string_view zone);
    /// The country of a locale ("de_AT.UTF-8" -> "AT"); empty when it names none.
    static std::string CountryOfLocale(std::string_view locale);
    /// The system's time zone: TZ, else /etc/timezone, else the target of /etc/localtime.
    static std::string SystemZone();
    /// The locale: LC_ALL, then LC_MESSAGES, then LANG.
    static std::string SystemLocale();
    /// In the EEA by either the zone or the locale's country.
    static bool Decide(std::string_view zone, std::string_view locale);
};

}  // namespace platform
