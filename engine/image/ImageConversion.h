#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// Pictures from and to bytes. Decoding reads PNG and JPEG, recognised by
/// their signatures; anything else is refused. The picture's size is read
/// from its header and checked against maxSide before any pixel is decoded,
/// so a small file that claims a huge picture costs nothing.
class ImageConversion {
public:
    /// Largest width and height decoded by default.
    static constexpr int kMaxSide = 4096;

    /// Replaces tex's size and pixels with the picture in bytes (its name is
    /// kept). On failure tex is left as it was, and error (when given) says why.
    static bool LoadImage(Texture& tex, std::string_view bytes, std::string* error = nullptr,
                          int maxSide = kMaxSide);
    /// The picture's size from its header alone; false when bytes hold no
    /// PNG or JPEG header that can be read.
    static bool ReadSize(std::string_view bytes, int& width, int& height);
    /// The picture as PNG bytes; empty for an invalid texture.
    static std::string EncodeToPNG(const Texture& tex);
    /// The picture as JPEG bytes (alpha dropped); empty for an invalid texture.
    static std::string EncodeToJPG(const Texture& tex, int quality = 85);
};

}  // namespace engine
