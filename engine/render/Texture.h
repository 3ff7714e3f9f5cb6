#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A picture in memory: width × height pixels of RGBA, 8 bits per channel,
/// rows from the top.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Texture() = default;
    /// A transparent black picture of the given size (negative sizes give 0).
    Texture(std::string n, int w, int h)
        : name(std::move(n)),
          width(w > 0 ? w : 0),
          height(h > 0 ? h : 0),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0) {}

    /// Has a size and exactly width × height × 4 bytes of pixels.
    bool valid() const {
        return width > 0 && height > 0 &&
               pixels.size() ==
                   static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
