/*
 * Copies bytes as they are or as four-character escapes; max counts input bytes, so 200 newlines
 * become 800 characters of output.
 */
#include "host/Printable.h"

#include <fmt/format.h>

std::string Printable(std::string_view text, std::size_t max) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < max; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f)
            out += static_cast<char>(c);
        else
            out += fmt::format("\\x{:02x}", c);
    }
    if (text.size() > max) out += "...";
    return out;
}
