#pragma once
#include <string>

/// The one way numbers reach the player's eyes: invariant culture (a dot for
/// the decimal separator, no digit grouping), whatever the machine's locale.
///
/// Rounding works on the value as it reads in decimal (the shortest text that
/// gives the number back), so a streak of 2.25 s rounds to 2.2 and a float
/// distance of 2.35 km, stored as 2.3499999, still rounds as 2.35 would.
/// Not-a-number and infinities print as "NaN", "Infinity" and "-Infinity";
/// a result that rounds to zero never shows a minus sign.
class NumberFormat {
public:
    /// An integer in decimal: 42, -7.
    static std::string Int(long long value);
    /// The whole part, dropping the fraction (79.9 shows 79, -0.5 shows 0).
    /// Not-a-number shows 0; values beyond the int range clamp to it.
    static std::string Truncated(double value);
    /// General form: as many digits as the value needs, no trailing zeros
    /// (180, 7.5, 0.125). Floats print as floats (0.1f shows 0.1).
    static std::string General(double value);
    static std::string General(float value);
    /// Rounded to `decimals` places, halves to the even neighbour, then in
    /// general form (12.0 shows 12, 2.25 at one place shows 2.2).
    static std::string RoundedEven(double value, int decimals);
    static std::string RoundedEven(float value, int decimals);
    /// Fixed form with exactly `decimals` places, halves away from zero, as
    /// the "0.0" pattern prints (3.46 shows 3.5, 3 shows 3.0).
    static std::string Fixed(double value, int decimals);
    static std::string Fixed(float value, int decimals);
};
