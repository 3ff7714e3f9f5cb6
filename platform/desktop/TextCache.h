#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/desktop/TextAtlas.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

/// Texts rendered with DejaVu Sans through SDL2_ttf into the pages of a
/// TextAtlas (white, the alpha holding the glyphs, so one texture serves
/// every colour), kept while they are drawn. A string not drawn for a few
/// seconds is dropped: the HUD's speed changes every frame and must not fill
/// the memory. A page is emptied once none of its strings is kept, or, when
/// every page is full, the one drawn least lately.
class TextCache {
public:
    enum class Align { Left, Center, Right };
    struct Entry {
        unsigned texture = 0;
        int width = 0;
        int height = 0;
        /// The text's part of the texture: s across, t from its top row down.
        float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
        std::uint64_t lastUsed = 0;
        /// The atlas page, or -1 for a text with a texture of its own.
        int page = -1;
    };

    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// Starts SDL2_ttf and checks the fonts are there; false with a reason.
    bool Init(const std::string& fontDir, std::string& error);
    void Shutdown();

    /// The texture of text at a pixel size, its lines broken to fit
    /// wrapWidth pixels (0: only at line breaks) and aligned inside the block;
    /// nullptr when there is nothing to draw.
    const Entry* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
    /// Ends a frame: drops the strings that were not drawn lately.
    void EndFrame();
    std::size_t size() const { return entries_.size(); }
    /// The pages the texts are on; plain rectangles may draw from them too.
    const TextAtlas& atlas() const { return atlas_; }

    /// Frames a string stays cached without being drawn.
    static constexpr std::uint64_t kKeepFrames = 180;
    /// Most strings kept at once; the least recently drawn go first.
    static constexpr std::size_t kMaxEntries = 768;
    /// Atlas pages at most (2 MB each).
    static constexpr int kMaxPages = 4;

private:
    TTF_Font* Font(int pixelSize, bool bold);
    /// Puts a rendered text on a page, or in a texture of its own.
    void Place(Entry& e, const std::uint8_t* coverage, int pitch);
    void Drop(Entry& e);
    void Evict(std::uint64_t olderThan);

    bool ready_ = false;
    std::string regular_, boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> entries_;
    TextAtlas atlas_;
    // Per page: the strings kept on it and the last frame one of them was drawn.
    std::vector<int> pageTexts_;
    std::vector<std::uint64_t> pageUsed_;
    std::vector<std::uint8_t> coverage_;
    std::uint64_t frame_ = 1;
};

}  // namespace platform
