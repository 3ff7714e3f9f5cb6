/*
 * Turns numbers into display text by working on decimal digits instead of binary arithmetic. A
 * floating-point value is first checked for not-a-number and infinity, then split by Shortest into
 * sign, whole and fraction digits, cut by Round where places are limited, and joined by Print. The
 * public functions choose the tie rule and whether trailing zeros go; Int and Truncated skip the
 * digit path.
 */
#include "screens/framework/NumberFormat.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {

// Decides a tie, where the dropped digits are exactly a half: 2.25 at one place gives 2.2 with
// ToEven and 2.3 with AwayFromZero.
enum class Halves { ToEven, AwayFromZero };

/// A finite number as the decimal text that reads back to it.
struct Decimal {
    bool negative = false;
    std::string whole;     // at least one digit
    std::string fraction;  // possibly empty
};

template <typename T>
Decimal Shortest(T value) {
    // Fixed notation of the largest double needs 309 digits.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string text(buf, res.ptr);
    Decimal d;
    std::size_t i = 0;
    if (!text.empty() && text[0] == '-') {
        d.negative = true;
        i = 1;
    }
    std::size_t dot = text.find('.', i);
    if (dot == std::string::npos) {
        d.whole = text.substr(i);
    } else {
        d.whole = text.substr(i, dot - i);
        d.fraction = text.substr(dot + 1);
    }
    if (d.whole.empty()) d.whole = "0";
    return d;
}

/// Adds one unit in the last place of whole.fraction.
void Increment(Decimal& d) {
    for (std::size_t k = d.fraction.size(); k-- > 0;) {
        if (d.fraction[k] != '9') {
            ++d.fraction[k];
            return;
        }
        d.fraction[k] = '0';
    }
    for (std::size_t k = d.whole.size(); k-- > 0;) {
        if (d.whole[k] != '9') {
            ++d.whole[k];
            return;
        }
        d.whole[k] = '0';
    }
    // The carry ran through every digit, so the number grows by one place: 9.96 at one place is
    // cut to 9.9 and becomes 10.0.
    d.whole.insert(d.whole.begin(), '1');
}

void Round(Decimal& d, int decimals, Halves halves) {
    const std::size_t keep = static_cast<std::size_t>(decimals);
    // Nothing to drop; padding up to the wanted places is left to Print.
    if (d.fraction.size() <= keep) return;
    const char next = d.fraction[keep];
    bool restNonZero = d.fraction.find_first_not_of('0', keep + 1) != std::string::npos;
    d.fraction.resize(keep);
    bool up;
    if (next != '5' || restNonZero) {
        up = next >= '5';
    } else if (halves == Halves::AwayFromZero) {
        up = true;
    } else {
        // An odd last kept digit moves up to the even one: 2.35 becomes 2.4, while 2.25 stays 2.2.
        // With no places kept, the last whole digit decides, so 0.5 gives 0 and 1.5 gives 2.
        char last = keep > 0 ? d.fraction.back() : d.whole.back();
        up = (last - '0') % 2 == 1;
    }
    if (up) Increment(d);
}

std::string Print(Decimal d, bool trimZeros, int padTo) {
    if (trimZeros)
        while (!d.fraction.empty() && d.fraction.back() == '0')
            d.fraction.pop_back();
    if (padTo > 0 && d.fraction.size() < static_cast<std::size_t>(padTo))
        d.fraction.append(padTo - d.fraction.size(), '0');
    // Tested on the rounded digits, so -0.04 at one place prints 0.0 without a minus.
    bool zero = d.whole.find_first_not_of('0') == std::string::npos &&
                d.fraction.find_first_not_of('0') == std::string::npos;
    std::string out;
    if (d.negative && !zero) out.push_back('-');
    out += d.whole;
    if (!d.fraction.empty()) {
        out.push_back('.');
        out += d.fraction;
    }
    return out;
}

bool NonFinite(double value, std::string& out) {
    if (std::isnan(value)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out = value > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    return false;
}

template <typename T>
std::string GeneralOf(T value) {
    std::string out;
    if (NonFinite(value, out)) return out;
    return Print(Shortest(value), true, 0);
}

template <typename T>
std::string RoundedOf(T value, int decimals, Halves halves, bool trimZeros) {
    std::string out;
    if (NonFinite(value, out)) return out;
    // A negative count would turn into a huge size in Round and leave the value unrounded.
    if (decimals < 0) decimals = 0;
    Decimal d = Shortest(value);
    Round(d, decimals, halves);
    return Print(std::move(d), trimZeros, trimZeros ? 0 : decimals);
}

}  // namespace

std::string NumberFormat::Int(long long value) {
    return std::to_string(value);
}

std::string NumberFormat::Truncated(double value) {
    if (std::isnan(value)) return "0";
    double whole = std::trunc(value);
    // The clamps come before the cast, since converting a double outside the int range is
    // undefined. Infinities end here too.
    if (whole >= static_cast<double>(INT_MAX)) return std::to_string(INT_MAX);
    if (whole <= static_cast<double>(INT_MIN)) return std::to_string(INT_MIN);
    return std::to_string(static_cast<int>(whole));
}

std::string NumberFormat::General(double value) {
    return GeneralOf(value);
}

std::string NumberFormat::General(float value) {
    return GeneralOf(value);
}

std::string NumberFormat::RoundedEven(double value, int decimals) {
    return RoundedOf(value, decimals, Halves::ToEven, true);
}

std::string NumberFormat::RoundedEven(float value, int decimals) {
    return RoundedOf(value, decimals, Halves::ToEven, true);
}

std::string NumberFormat::Fixed(double value, int decimals) {
    return RoundedOf(value, decimals, Halves::AwayFromZero, false);
}

std::string NumberFormat::Fixed(float value, int decimals) {
    return RoundedOf(value, decimals, Halves::AwayFromZero, false);
}
