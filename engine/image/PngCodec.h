#pragma once
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine::image {

/// PNG through libpng's simplified interface (its errors come back as
/// return values, never as jumps through our frames).
bool IsPng(std::string_view bytes);
bool PngSize(std::string_view bytes, int& width, int& height, std::string& error);
/// Decodes into out (RGBA) when the header's size is within maxSide.
bool DecodePng(std::string_view bytes, int maxSide, Texture& out, std::string& error);
std::string EncodePng(const Texture& tex);

}  // namespace engine::image
