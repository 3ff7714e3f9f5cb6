/*
 * Renders strings on demand and keeps the results by text and style. Get answers from entries_ or
 * renders with SDL2_ttf, keeps only the alpha and lets Place find room in the atlas. frame_ is the
 * clock: Get stamps entries and pages with it, EndFrame moves it on, and whatever carries the
 * current frame's stamp is not evicted. pageTexts_ and pageUsed_ are indexed by atlas page, so
 * they must grow and be cleared together with the pages.
 */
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

// ready_ is set last, so after a failed start Get returns nullptr and Shutdown has nothing to
// undo.
bool TextCache::Init(const std::string& fontDir, std::string& error) {
    Shutdown();
    regular_ = fontDir + "/DejaVuSans.ttf";
    boldPath_ = fontDir + "/DejaVuSans-Bold.ttf";
    if (!Readable(regular_)) {
        error = "font not found: " + regular_ + " (install fonts-dejavu-core)";
        return false;
    }
    // Only the regular font is required; without the bold file, bold text is drawn with the
    // regular one.
    if (!Readable(boldPath_)) boldPath_ = regular_;
    if (TTF_Init() != 0) {
        error = std::string("SDL2_ttf: ") + TTF_GetError();
        return false;
    }
    atlas_.Init();
    // One counter for the page that atlas_.Init has just made.
    pageTexts_.assign(1, 0);
    pageUsed_.assign(1, 0);
    ready_ = true;
    return true;
}

void TextCache::Shutdown() {
    if (!ready_) return;
    // Only textures of their own are deleted here; page textures belong to the atlas.
    for (auto& [key, e] : entries_)
        if (e.page < 0 && e.texture) glDeleteTextures(1, &e.texture);
    entries_.clear();
    atlas_.Shutdown();
    pageTexts_.clear();
    pageUsed_.clear();
    // The fonts have to be closed before TTF_Quit ends the library they belong to.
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
    // A failed open is kept as null too, so the same size is not tried and logged again on each
    // call.
    fonts_[key] = f;
    return f;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, bool bold,
                                       int wrapWidth, Align align) {
    if (!ready_ || text.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    wrapWidth = std::max(0, wrapWidth);
    std::string key = text;
    // The zero byte parts the text from its settings: "A" bold at 24, unwrapped and left aligned,
    // ends in 24b0/0, and digits at the end of a text cannot run into the size.
    key.push_back('\0');
    key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth) + "/" +
           std::to_string(static_cast<int>(align));
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        // The page is stamped as well, or Place could empty it while this frame still draws from
        // it.
        if (it->second.page >= 0) pageUsed_[static_cast<std::size_t>(it->second.page)] = frame_;
        // An entry without a texture records a rendering that failed or came out empty, so it is
        // not tried again while it is kept.
        return it->second.texture ? &it->second : nullptr;
    }

    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* font = Font(pixelSize, bold)) {
        // Alignment is a setting of the font object, which texts of the same size and weight
        // share, so it is set before each rendering.
        TTF_SetFontWrappedAlign(font, align == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                        static_cast<Uint32>(wrapWidth));
        // RGBA32 means the bytes lie as R, G, B, A on any machine, which puts the alpha at x * 4 +
        // 3.
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (rgba && rgba->w > 0 && rgba->h > 0) {
            // The glyphs are white: their coverage is all there is to keep.
            e.width = rgba->w;
            e.height = rgba->h;
            coverage_.resize(static_cast<std::size_t>(e.width) * e.height);
            for (int y = 0; y < e.height; ++y) {
                // Rows are stepped by pitch, as a surface may pad them beyond width * 4.
                const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                                  static_cast<std::size_t>(y) * rgba->pitch;
                for (int x = 0; x < e.width; ++x)
                    coverage_[static_cast<std::size_t>(y) * e.width + x] = row[x * 4 + 3];
            }
            Place(e, coverage_.data(), e.width);
        }
        if (rgba) SDL_FreeSurface(rgba);
    }
    // The new entry is not in entries_ yet, but Place has already counted it on its page, so Evict
    // cannot bring that page to zero and reset it.
    if (entries_.size() >= kMaxEntries) {
        // Full: drop the older half at once rather than one string per new one
        // (never what this frame drew: its textures are still to be drawn).
        std::vector<std::uint64_t> ages;
        ages.reserve(entries_.size());
        for (auto& [k, v] : entries_)
            ages.push_back(v.lastUsed);
        std::nth_element(ages.begin(), ages.begin() + static_cast<long>(ages.size() / 2),
                         ages.end());
        // With ages 5, 7, 7, 9 the middle is 7 and the limit 8, so three go. Without the + 1,
        // strings of equal age would all stay. The cap at frame_ wins over the size limit.
        Evict(std::min(ages[ages.size() / 2] + 1, frame_));
    }
    // Map entries do not move when others are added, so the returned pointer holds until this
    // entry is erased, which does not happen in the frame that asked for it.
    auto [pos, inserted] = entries_.emplace(std::move(key), e);
    return pos->second.texture ? &pos->second : nullptr;
}

// Tries the existing pages, then a new page, then the page drawn least lately, and last a texture
// of its own. Fills in the texture, page and coordinates of e, whose width and height must be set.
void TextCache::Place(Entry& e, const std::uint8_t* coverage, int pitch) {
    TextAtlas::Slot slot = atlas_.Allocate(e.width, e.height);
    if (slot.page < 0 && atlas_.AddPage(kMaxPages)) {
        pageTexts_.push_back(0);
        pageUsed_.push_back(0);
        slot = atlas_.Allocate(e.width, e.height);
    }
    if (slot.page < 0) {
        // Every page is full: empty the one drawn least lately, unless this
        // frame still draws from it.
        auto oldest = std::min_element(pageUsed_.begin(), pageUsed_.end());
        if (*oldest < frame_) {
            const int page = static_cast<int>(oldest - pageUsed_.begin());
            // Erased without Drop, since the whole page is reset below and its count set to zero
            // in one go.
            for (auto it = entries_.begin(); it != entries_.end();)
                it = it->second.page == page ? entries_.erase(it) : std::next(it);
            pageTexts_[static_cast<std::size_t>(page)] = 0;
            atlas_.Reset(page);
            slot = atlas_.Allocate(e.width, e.height);
        }
    }
    if (slot.page < 0) {
        // Reached when all pages are in use this frame or the picture is larger than a page. page
        // stays -1, which marks the texture as one to delete with the entry.
        e.texture = TextAtlas::SoloTexture(e.width, e.height, coverage, pitch);
        return;
    }
    atlas_.Upload(slot, e.width, e.height, coverage, pitch);
    const auto page = static_cast<std::size_t>(slot.page);
    ++pageTexts_[page];
    pageUsed_[page] = frame_;
    e.page = slot.page;
    e.texture = atlas_.texture(slot.page);
    // The coordinates leave out the clear frame: x = 1 and width 100 give 1/2048 to 101/2048.
    e.s0 = static_cast<float>(slot.x) / TextAtlas::kPageWidth;
    e.s1 = static_cast<float>(slot.x + e.width) / TextAtlas::kPageWidth;
    e.t0 = static_cast<float>(slot.y) / TextAtlas::kPageHeight;
    e.t1 = static_cast<float>(slot.y + e.height) / TextAtlas::kPageHeight;
}

// Releases what the entry holds but leaves it in the map. The caller must erase it, or its page
// would be counted down twice.
void TextCache::Drop(Entry& e) {
    if (e.page < 0) {
        if (e.texture) glDeleteTextures(1, &e.texture);
        return;
    }
    // A page none of whose strings is kept any more is free again.
    const auto page = static_cast<std::size_t>(e.page);
    if (--pageTexts_[page] == 0) atlas_.Reset(e.page);
}

void TextCache::Evict(std::uint64_t olderThan) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < olderThan) {
            Drop(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::EndFrame() {
    ++frame_;
    // Sweeps every 30th frame: at frame 210 strings last drawn before frame 30 go, so one lasts
    // 181 to 210 frames undrawn. The second test keeps the unsigned subtraction from wrapping.
    if (frame_ % 30 == 0 && frame_ > kKeepFrames) Evict(frame_ - kKeepFrames);
}

}  // namespace platform
