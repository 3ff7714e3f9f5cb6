#include "platform/desktop/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/log/Debug.h"

namespace platform {

namespace {

bool Readable(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

}  // namespace

TextCache::~TextCache() {
    Shutdown();
}

bool TextCache::Init(const std::string& fontDir, std::string& error) {
    Shutdown();
    regular_ = fontDir + "/DejaVuSans.ttf";
    boldPath_ = fontDir + "/DejaVuSans-Bold.ttf";
    if (!Readable(regular_)) {
        error = "font not found: " + regular_ + " (install fonts-dejavu-core)";
        return false;
    }
    if (!Readable(boldPath_)) boldPath_ = regular_;
    if (TTF_Init() != 0) {
        error = std::string("SDL2_ttf: ") + TTF_GetError();
        return false;
    }
    ready_ = true;
    return true;
}

void TextCache::Shutdown() {
    if (!ready_) return;
    for (auto& [key, e] : entries_)
        glDeleteTextures(1, &e.texture);
    entries_.clear();
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
    fonts_.clear();
    TTF_Quit();
    ready_ = false;
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? boldPath_.c_str() : regular_.c_str(), pixelSize);
    if (!f)
        engine::Debug::LogError("font size {} could not be opened: {}", pixelSize, TTF_GetError());
    fonts_[key] = f;
    return f;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, bool bold,
                                       int wrapWidth, Align align) {
    if (!ready_ || text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    wrapWidth = std::max(0, wrapWidth);
    std::string key = text;
    key.push_back('\0');
    key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
           std::to_string(static_cast<int>(align));
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }

    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* font = Font(pixelSize, bold)) {
        TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                        static_cast<Uint32>(wrapWidth));
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (rgba && rgba->w > 0 && rgba->h > 0) {
            GLint previous = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
            glGenTextures(1, &e.texture);
            glBindTexture(GL_TEXTURE_2D, e.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba->pixels);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            // Texts are drawn one texel per pixel: nearest is exact and cheaper.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
            e.width = rgba->w;
            e.height = rgba->h;
        }
        if (rgba) SDL_FreeSurface(rgba);
    }
    if (entries_.size() >= kMaxEntries) {
        // Full: drop the older half at once rather than one string per new one
        // (never what this frame drew: its textures are still to be drawn).
        std::vector<std::uint64_t> ages;
        ages.reserve(entries_.size());
        for (auto& [k, v] : entries_)
            ages.push_back(v.lastUsed);
        std::nth_element(ages.begin(), ages.begin() + static_cast<long>(ages.size() / 2),
                         ages.end());
        Evict(std::min(ages[ages.size() / 2] + 1, frame_));
    }
    auto [pos, inserted] = entries_.emplace(std::move(key), e);
    return pos->second.texture ? &pos->second : nullptr;
}

void TextCache::Evict(std::uint64_t olderThan) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < olderThan) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 30 == 0 && frame_ > kKeepFrames) Evict(frame_ - kKeepFrames);
}

}  // namespace platform
