/*
 * Packs one-byte pictures into fixed-size GL textures. Allocate goes through the pages with Fit,
 * which picks or opens a shelf and hands back a slot, and Upload then writes the pixels into that
 * slot. A slot is only a place: a page does not know which pictures lie on it, so the caller keeps
 * that count and frees whole pages. Init has to run before AddPage, Allocate or Upload, since it
 * makes the first page and the buffer the uploads go through.
 */
#include "platform/desktop/TextAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "platform/desktop/GlQueuedUpload.h"

namespace platform {

TextAtlas::~TextAtlas() {
    Shutdown();
}

void TextAtlas::Init() {
    Shutdown();
    glGenBuffers(1, &unpack_);
    AddPage(1);
}

// Can be called again at any time: the list ends empty and unpack_ zero, so a second call makes no
// GL call. Init and the destructor both rely on this.
void TextAtlas::Shutdown() {
    for (Page& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
    pages_.clear();
    if (unpack_) glDeleteBuffers(1, &unpack_);
    unpack_ = 0;
}

unsigned TextAtlas::SoloTexture(int w, int h, const std::uint8_t* coverage, int pitch) {
    GLint previous = 0;
    // The caller's texture binding is saved here and put back at the end, so making a texture does
    // not disturb what is being drawn.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Texts are drawn one texel per pixel: nearest is exact and cheaper.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Red, green and blue read as one and alpha reads the stored channel, so one byte a texel is
    // enough.
    const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
    // GL's default alignment of 4 would step 8 bytes for rows 5 bytes apart and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
    // Row length is state of the whole context: left at this pitch, it would misread later uploads
    // from other places.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return t;
}

bool TextAtlas::AddPage(int maxPages) {
    if (pageCount() >= maxPages) return false;
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(kPageWidth) * kPageHeight, 0);
    // Filled before the upload, as nothing writes this corner later: Clear starts the shelves
    // below it.
    for (int y = 0; y < kWhite; ++y)
        std::memset(zero.data() + static_cast<std::size_t>(y) * kPageWidth, 255, kWhite);
    Page p;
    p.texture = SoloTexture(kPageWidth, kPageHeight, zero.data(), kPageWidth);
    Clear(p);
    pages_.push_back(std::move(p));
    return true;
}

// Only the bookkeeping is emptied. Old texels stay in the texture until Upload covers them, clear
// frame included.
void TextAtlas::Clear(Page& p) {
    p.shelves.clear();
    p.top = kWhite;
}

void TextAtlas::Reset(int page) {
    if (page >= 0 && page < pageCount()) Clear(pages_[static_cast<std::size_t>(page)]);
}

bool TextAtlas::IsPage(unsigned tex) const {
    return tex != 0 && std::any_of(pages_.begin(), pages_.end(),
                                   [&](const Page& p) { return p.texture == tex; });
}

// Writes x and y only when it succeeds, so Allocate can pass the same slot from page to page.
bool TextAtlas::Fit(Page& p, int w, int h, int& x, int& y) {
    const int W = w + 2 * kGap, H = h + 2 * kGap;
    // The largest picture is 2046 x 1018: the frame takes two each way and the white square's rows
    // four more.
    if (W > kPageWidth || H > kPageHeight - kWhite) return false;
    // The lowest shelf that takes it without wasting much of its height.
    Shelf* best = nullptr;
    // A framed height of 22 accepts shelves 22 to 31 high (22 + 5 + 4). Taller ones are left for
    // taller texts.
    for (Shelf& s : p.shelves)
        if (s.height >= H && s.height <= H + H / 4 + 4 && s.used + W <= kPageWidth &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        // Rounded up to a multiple of four, 22 to 24, so that texts of nearly the same height can
        // share the shelf.
        const int height = (H + 3) / 4 * 4;
        if (p.top + height > kPageHeight) return false;
        p.shelves.push_back({p.top, height, 0});
        p.top += height;
        // Taken after push_back, which may move the shelves in memory.
        best = &p.shelves.back();
    }
    // On a new shelf a text 10 wide gets x = 1 and uses 12, so the next one starts at x = 13.
    x = best->used + kGap;
    y = best->y + kGap;
    best->used += W;
    return true;
}

// The first page with room wins. It does not add pages; on page -1 the caller decides whether to
// call AddPage.
TextAtlas::Slot TextAtlas::Allocate(int w, int h) {
    Slot s;
    for (int i = 0; i < pageCount(); ++i)
        if (Fit(pages_[static_cast<std::size_t>(i)], w, h, s.x, s.y)) {
            s.page = i;
            return s;
        }
    return s;
}

void TextAtlas::Upload(const Slot& slot, int w, int h, const std::uint8_t* coverage, int pitch) {
    if (slot.page < 0 || slot.page >= pageCount() || w <= 0 || h <= 0) return;
    const int W = w + 2 * kGap, H = h + 2 * kGap;
    // Zeroed first, so the border is written as clear texels along with the text and wipes what an
    // earlier text left there.
    scratch_.assign(static_cast<std::size_t>(W) * H, 0);
    for (int row = 0; row < h; ++row)
        std::memcpy(scratch_.data() + static_cast<std::size_t>(row + kGap) * W + kGap,
                    coverage + static_cast<std::size_t>(row) * pitch, static_cast<std::size_t>(w));
    // Through a buffer of its own: GL run on a driver thread (Mesa's) then
    // queues the copy instead of waiting for the frame's earlier calls to be
    // done. Each text gets fresh storage, so none waits for the last one's copy.
    // The page is left bound; the UI binds its page before each draw.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, unpack_);
    glBufferData(GL_PIXEL_UNPACK_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), nullptr,
                 GL_STREAM_DRAW);
    QueueBufferSubData(GL_PIXEL_UNPACK_BUFFER, 0, scratch_.data(), scratch_.size());
    glBindTexture(GL_TEXTURE_2D, texture(slot.page));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // With a buffer bound, the null pointer means offset 0 in it. The slot names the text's first
    // pixel, so the frame starts one texel before.
    glTexSubImage2D(GL_TEXTURE_2D, 0, slot.x - kGap, slot.y - kGap, W, H, GL_RED, GL_UNSIGNED_BYTE,
                    nullptr);
    // Unbound again, or the pointer SoloTexture passes would be taken as an offset into this
    // buffer.
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
}

}  // namespace platform
