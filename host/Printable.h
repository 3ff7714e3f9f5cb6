#pragma once
#include <string>
#include <string_view>

/// Text from the promotion server made safe to log: control and non-ASCII
/// bytes become \xNN escapes, and anything past max bytes is cut with "...".
std::string Printable(std::string_view text, std::size_t max = 200);
