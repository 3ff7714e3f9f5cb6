/*
 * Reads and writes PNG through libpng's png_image, converting to and from packed RGBA. Both
 * readers start with a shared step that parses the header, after which the size is known but no
 * pixels are decoded. DecodePng then checks the size, allocates and finishes the read, touching
 * the output texture only at the end.
 */
#include "engine/image/PngCodec.h"

#include <png.h>

#include <cstring>

namespace engine::image {

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// On success img holds libpng's read state, and the caller must release it with png_image_free on
// each path; on failure it is already released here.
bool Begin(png_image& img, std::string_view bytes, std::string& error) {
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        // The message lives inside img, so it is copied into error before the free.
        error = std::string("bad PNG: ") + img.message;
        png_image_free(&img);
        return false;
    }
    return true;
}
}  // namespace

bool IsPng(std::string_view bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

bool PngSize(std::string_view bytes, int& width, int& height, std::string& error) {
    png_image img;
    if (!Begin(img, bytes, error)) return false;
    width = static_cast<int>(img.width);
    height = static_cast<int>(img.height);
    png_image_free(&img);
    return true;
}

bool DecodePng(std::string_view bytes, int maxSide, Texture& out, std::string& error) {
    png_image img;
    if (!Begin(img, bytes, error)) return false;
    if (img.width == 0 || img.height == 0 || img.width > static_cast<png_uint_32>(maxSide) ||
        img.height > static_cast<png_uint_32>(maxSide)) {
        error = "PNG of " + std::to_string(img.width) + " x " + std::to_string(img.height) +
                " is larger than " + std::to_string(maxSide) + " x " + std::to_string(maxSide);
        png_image_free(&img);
        return false;
    }
    // Set before the buffer is sized, since PNG_IMAGE_SIZE depends on the format: 10 x 10 pixels
    // in RGBA need 400 bytes.
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(img));
    // A row stride of 0 tells libpng that rows are packed with no gap, which is the layout the
    // texture uses.
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("bad PNG: ") + img.message;
        png_image_free(&img);
        return false;
    }
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.pixels = std::move(pixels);
    png_image_free(&img);
    return true;
}

std::string EncodePng(const Texture& tex) {
    if (!tex.valid()) return {};
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(tex.width);
    img.height = static_cast<png_uint_32>(tex.height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng writes nothing and only reports the bytes needed in size.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, tex.pixels.data(), 0, nullptr))
        return {};
    std::string out(size, '\0');
    // Here size goes in as the room available and comes back as the bytes written, hence the
    // resize afterwards.
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, tex.pixels.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

}  // namespace engine::image
