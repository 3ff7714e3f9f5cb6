// A downloaded picture: PNG or JPEG bytes decoded into a texture, then
// scaled as the overlay scales it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/image/ImageConversion.h"
#include "engine/image/TextureScale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int w = 0, h = 0;
    engine::ImageConversion::ReadSize(bytes, w, h);
    engine::Texture tex("fuzz", 1, 1);
    // A smaller side limit than the game's keeps each run quick; the decoders
    // are the same.
    if (!engine::ImageConversion::LoadImage(tex, bytes, nullptr, 1024)) {
        if (tex.width != 1 || tex.height != 1) __builtin_trap();  // a refusal changes nothing
        return 0;
    }
    if (!tex.valid()) __builtin_trap();
    engine::TextureScale::Bilinear(tex, tex.width * 3 / 2 + 1, tex.height / 2 + 1);
    if (!tex.valid()) __builtin_trap();
    return 0;
}
