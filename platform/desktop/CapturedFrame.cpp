/*
 * Copies the GL back buffer into memory, turns it upright and opaque, and saves it as a PNG.
 * ReadBackBuffer needs a current GL context and must run before the buffers are swapped, since the
 * back buffer's content is undefined afterwards. A size of zero or less gives an empty frame,
 * which SavePng refuses.
 */
#include "platform/desktop/CapturedFrame.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace platform {

CapturedFrame CapturedFrame::ReadBackBuffer(int width, int height) {
    CapturedFrame f;
    if (width <= 0 || height <= 0) return f;
    f.width = width;
    f.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw(row * static_cast<std::size_t>(height));
    // Rows are packed without padding, which the row arithmetic below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL counts rows from the bottom; pictures from the top.
    f.pixels.resize(raw.size());
    // At height 480, picture row 0 comes from GL row 479.
    for (int y = 0; y < height; ++y)
        std::memcpy(f.pixels.data() + static_cast<std::size_t>(y) * row,
                    raw.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    // The window's alpha is whatever blending left there; the picture is opaque.
    for (std::size_t i = 3; i < f.pixels.size(); i += 4)
        f.pixels[i] = 255;
    return f;
}

bool CapturedFrame::SavePng(const std::string& path, std::string& error) const {
    if (empty()) {
        error = "no frame to save";
        return false;
    }
    // The surface borrows the pixels without copying them; freeing it leaves the vector's memory
    // alone.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = "could not write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace platform
