#pragma once
#include <cstdint>
#include <vector>

namespace platform {

/// Pages of one GL texture each that hold many rendered texts side by side,
/// so that the UI draws a whole screen of texts and plain rectangles from one
/// texture in one draw call. A page keeps its coverage in one channel and
/// reads as white with that coverage as alpha; its first corner is a solid
/// white square for plain rectangles.
///
/// Texts are packed in shelves, left to right. Space is not handed back one
/// text at a time: the owner empties a whole page (Reset) once none of its
/// texts are wanted, or when every page is full.
class TextAtlas {
public:
    static constexpr int kPageWidth = 2048;
    static constexpr int kPageHeight = 1024;

    /// A place on a page: the picture's own pixels start at (x, y), from the top.
    struct Slot {
        int page = -1;
        int x = 0, y = 0;
    };

    TextAtlas() = default;
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    /// Needs the window's GL context current; makes the first page.
    void Init();
    void Shutdown();

    /// Room for a w x h picture on an existing page (page -1 when none has it).
    Slot Allocate(int w, int h);
    /// A new empty page; false when there are already maxPages.
    bool AddPage(int maxPages);
    /// Writes the coverage of a w x h picture (one byte a pixel, rows pitch
    /// bytes apart) into its slot, with a clear frame round it.
    void Upload(const Slot& slot, int w, int h, const std::uint8_t* coverage, int pitch);
    /// Makes the whole page free again.
    void Reset(int page);
    /// A texture of its own for a picture too large for a page, made the
    /// same way (white, the coverage as alpha, the whole texture its slot).
    static unsigned SoloTexture(int w, int h, const std::uint8_t* coverage, int pitch);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    unsigned texture(int page) const { return pages_[static_cast<std::size_t>(page)].texture; }
    /// Whether tex is one of the pages (and so has the white square).
    bool IsPage(unsigned tex) const;
    /// Texture coordinates of the middle of the white square.
    static float WhiteU() { return kWhite * 0.5f / kPageWidth; }
    static float WhiteV() { return kWhite * 0.5f / kPageHeight; }

private:
    // The white square's side; the first shelf starts below it.
    static constexpr int kWhite = 4;
    // A clear pixel on every side keeps neighbours apart when a text is
    // drawn turned.
    static constexpr int kGap = 1;

    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    struct Page {
        unsigned texture = 0;
        std::vector<Shelf> shelves;
        int top = 0;  // first row below the last shelf
    };

    bool Fit(Page& p, int w, int h, int& x, int& y);
    void Clear(Page& p);

    std::vector<Page> pages_;
    std::vector<std::uint8_t> scratch_;
    // The buffer uploads go through.
    unsigned unpack_ = 0;
};

}  // namespace platform
