#pragma once
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine::image {

/// JPEG through libjpeg-turbo.
bool IsJpeg(std::string_view bytes);
bool JpegSize(std::string_view bytes, int& width, int& height, std::string& error);
/// Decodes into out (RGBA) when the header's size is within maxSide.
bool DecodeJpeg(std::string_view bytes, int maxSide, Texture& out, std::string& error);
std::string EncodeJpeg(const Texture& tex, int quality);

}  // namespace engine::image
