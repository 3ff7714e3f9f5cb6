/*
 * Picks a codec by the leading bytes of the data, never by a file name, and passes the work on to
 * it. Loading goes through a temporary texture, and the caller's texture changes only once
 * decoding has succeeded. Encoding goes straight to the matching codec.
 */
#include "engine/image/ImageConversion.h"

#include "engine/image/JpegCodec.h"
#include "engine/image/PngCodec.h"

namespace engine {

bool ImageConversion::LoadImage(Texture& tex, std::string_view bytes, std::string* error,
                                int maxSide) {
    std::string why;
    Texture decoded;
    bool ok = false;
    if (image::IsPng(bytes))
        ok = image::DecodePng(bytes, maxSide, decoded, why);
    else if (image::IsJpeg(bytes))
        ok = image::DecodeJpeg(bytes, maxSide, decoded, why);
    else
        why = bytes.empty() ? "no picture data" : "neither PNG nor JPEG";
    if (!ok) {
        if (error) *error = why;
        return false;
    }
    // Fields are copied one by one rather than assigning the whole texture, which would also
    // overwrite the name.
    tex.width = decoded.width;
    tex.height = decoded.height;
    tex.pixels = std::move(decoded.pixels);
    return true;
}

// No size limit applies here, so a picture that LoadImage would refuse can still report its size.
bool ImageConversion::ReadSize(std::string_view bytes, int& width, int& height) {
    std::string why;
    if (image::IsPng(bytes)) return image::PngSize(bytes, width, height, why);
    if (image::IsJpeg(bytes)) return image::JpegSize(bytes, width, height, why);
    return false;
}

std::string ImageConversion::EncodeToPNG(const Texture& tex) {
    return image::EncodePng(tex);
}

}  // namespace engine

namespace engine {

std::string ImageConversion::EncodeToJPG(const Texture& tex, int quality) {
    return image::EncodeJpeg(tex, quality);
}

}  // namespace engine
