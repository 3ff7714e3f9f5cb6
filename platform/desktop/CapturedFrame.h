#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// A picture read back from the window: width x height opaque RGBA pixels,
/// rows from the top.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at x, y counted from the top-left corner.
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                                   4;
    }

    /// Reads the frame drawn so far from the current GL context's back buffer.
    static CapturedFrame ReadBackBuffer(int width, int height);
    /// Writes the picture as a PNG; false with the reason in error.
    bool SavePng(const std::string& path, std::string& error) const;
};

}  // namespace platform
