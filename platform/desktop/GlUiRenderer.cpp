/*
 * Turns canvas graphics and immediate-mode commands into coloured, textured triangles and sends
 * them to OpenGL in as few draw calls as their order allows. Render sets the GL state and walks
 * both sources; each shape ends up in Quad or Triangle, which append to one shared vertex list.
 * That list belongs to a single texture at a time, so Use flushes it whenever the next shape needs
 * another one. Since depth testing is off, submission order alone decides what lies on top. Init
 * must have succeeded with the GL context current before Render draws anything.
 */
#include "platform/desktop/GlUiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GuiContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/desktop/GlQueuedUpload.h"
#include "platform/desktop/Mat4.h"

namespace platform {

using engine::Color;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// Draws without a texture.
constexpr unsigned kSolid = 0;

// The attribute locations must match the indices that Init passes to glVertexAttribPointer.
// Positions arrive in pixels, and uProjection takes them to clip space.
const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

// Plain shapes use this shader too: they sample a white spot of the text atlas, so the product is
// just the vertex colour.
const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Clamping comes first because a tint outside 0 to 1 would wrap in the narrowing cast. 0.5 becomes
// 127.5 and rounds to 128, and 1.2 ends at 255.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Column and Row rely on TextAnchor listing its values row by row, three to a row: value 5 gives
// column 2 and row 1, the middle right.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}  // 0 upper, 1 middle, 2 lower

// Puts the caller's texture binding back before returning, but leaves the unpack alignment at 1.
// The pixels must hold w * h * 4 bytes.
unsigned MakeTexture(int w, int h, const std::uint8_t* rgba) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete and would not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Without clamping, linear filtering would blend the opposite edge into the picture's border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return t;
}

}  // namespace

GlUiRenderer::GlUiRenderer() = default;

// Releases GL objects if Shutdown has not run yet, so the context must still be current.
GlUiRenderer::~GlUiRenderer() {
    Shutdown();
}

// May be called again, since it first drops what an earlier Init made. On failure ready_ stays
// false, error comes from the step that failed, and Render does nothing.
bool GlUiRenderer::Init(const std::string& fontDir, std::string& error) {
    Shutdown();
    if (!program_.Build(kUiVs, kUiFs, error)) return false;
    if (!text_.Init(fontDir, error)) return false;
    uProjection_ = program_.Uniform("uProjection");
    glUseProgram(program_.id());
    // Setting a uniform needs the program in use. Unit 0 matches the glActiveTexture call in
    // Render.
    glUniform1i(program_.Uniform("uTexture"), 0);
    glGenVertexArrays(1, &vao_);
    // The vertex array remembers the layout and the buffer behind it, so Render only binds vao_.
    // Flush may reallocate the storage freely because the buffer's name stays the same.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes reach the shader as 0 to 1, which keeps a colour at 4 bytes and a vertex at
    // 20.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    // The new buffer has no storage yet; zero makes the first Flush allocate it.
    vboCapacity_ = 0;
    ready_ = true;
    return true;
}

void GlUiRenderer::Shutdown() {
    if (!ready_) return;
    for (auto& [k, s] : sprites_)
        glDeleteTextures(1, &s.texture);
    sprites_.clear();
    text_.Shutdown();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vbo_ = vao_ = 0;
    program_.Release();
    ready_ = false;
}

// Finds or uploads the texture for a named picture. The cache is keyed by the picture's address,
// so the weak reference must confirm that the same object still lives there. Returns kSolid when
// the picture is missing or invalid, and callers decide what that means.
unsigned GlUiRenderer::SpriteTexture(const std::string& name) {
    if (name.empty()) return kSolid;  // a plain rectangle
    auto tex = engine::Resources::Load<engine::Texture>(name);
    if (!tex || !tex->valid()) return kSolid;
    auto it = sprites_.find(tex.get());
    if (it != sprites_.end()) {
        if (it->second.source.lock() == tex) return it->second.texture;
        glDeleteTextures(1, &it->second.texture);  // the address now holds another picture
        sprites_.erase(it);
    }
    Sprite s;
    // Held weakly, so the cache does not keep the picture alive; the sweep in Render frees the GL
    // copy later.
    s.source = tex;
    s.texture = MakeTexture(tex->width, tex->height, tex->pixels.data());
    sprites_[tex.get()] = s;
    return s.texture;
}

// Must run before a shape's vertices are queued, because Flush draws the entire list with
// batchTexture_.
void GlUiRenderer::Use(unsigned texture) {
    // Plain rectangles join whatever page of texts is being drawn: the whole
    // of a screen usually goes out in one draw call.
    if (texture == kSolid) {
        if (text_.atlas().IsPage(batchTexture_)) return;
        texture = text_.atlas().texture(0);
    }
    if (texture != batchTexture_) {
        Flush();
        batchTexture_ = texture;
    }
}

void GlUiRenderer::Flush() {
    // Changing texture with nothing queued therefore costs no draw call.
    if (vertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > vboCapacity_) {
        // At least doubling avoids a reallocation for each slightly larger batch: with 20,000
        // bytes held and 24,000 needed, the capacity becomes 40,000.
        vboCapacity_ = std::max(bytes, vboCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    QueueBufferSubData(GL_ARRAY_BUFFER, 0, vertices_.data(), bytes);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
    // The buffer is refilled for the next batch; orphaning keeps the driver from waiting on this
    // draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
}

// Positions are built from the bottom edge (c[3] - c[0]) and the left edge (c[1] - c[0]), so
// rotated rectangles work and c[2] is not read. With corners (100, 50), (100, 90), (300, 90) and
// (300, 50), the fraction (0.25, 0.5) lands on (150, 70).
void GlUiRenderer::Quad(const Corners& c, float u0, float v0, float u1, float v1, float s0,
                        float t0, float s1, float t1, Color color, unsigned texture) {
    // Tested before Use, so an invisible quad cannot break the current batch.
    if (color.a <= 0.0f) return;
    // All corners sample the same white spot, so the texture coordinates passed with kSolid have
    // no effect.
    if (texture == kSolid) s0 = s1 = TextAtlas::WhiteU(), t0 = t1 = TextAtlas::WhiteV();
    Use(texture);
    Vec2 ex = c[3] - c[0], ey = c[1] - c[0];
    auto at = [&](float u, float v) { return c[0] + ex * u + ey * v; };
    std::uint8_t col[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    auto vert = [&](float u, float v, float s, float t) {
        Vec2 p = at(u, v);
        vertices_.push_back({p.x, p.y, s, t, {col[0], col[1], col[2], col[3]}});
    };
    vert(u0, v0, s0, t0);
    vert(u1, v0, s1, t0);
    vert(u1, v1, s1, t1);
    vert(u0, v0, s0, t0);
    vert(u1, v1, s1, t1);
    vert(u0, v1, s0, t1);
}

void GlUiRenderer::Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    Use(kSolid);
    std::uint8_t col[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    for (Vec2 p : {a, b, c})
        vertices_.push_back(
            {p.x, p.y, TextAtlas::WhiteU(), TextAtlas::WhiteV(), {col[0], col[1], col[2], col[3]}});
}

// Draws a border inside the rectangle, with thickness in pixels turned into fractions: 1 pixel on
// 200 x 40 gives 0.005 across and 0.025 up. The cap of 0.5 stops opposite strips from overlapping
// in tiny rectangles.
void GlUiRenderer::Frame(const Corners& c, float thickness, Color color) {
    float w = (c[3] - c[0]).Magnitude(), h = (c[1] - c[0]).Magnitude();
    if (w <= 0 || h <= 0) return;
    float tu = std::min(0.5f, thickness / w), tv = std::min(0.5f, thickness / h);
    Quad(c, 0, 0, 1, tv, 0, 0, 1, 1, color, kSolid);
    Quad(c, 0, 1 - tv, 1, 1, 0, 0, 1, 1, color, kSolid);
    // The side strips stop short of the top and bottom ones; overlapping corners would blend twice
    // and stand out in a translucent colour.
    Quad(c, 0, tv, tu, 1 - tv, 0, 0, 1, 1, color, kSolid);
    Quad(c, 1 - tu, tv, 1, 1 - tv, 0, 0, 1, 1, color, kSolid);
}

void GlUiRenderer::Render(int width, int height, const engine::GuiContext* gui) {
    if (!ready_ || width <= 0 || height <= 0) return;
    ++frame_;
    drawCalls_ = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it accumulates coverage: 0.5 drawn over an opaque 1 stays
    // 1, where the colour factors would lower it to 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Mat4 proj = Mat4::Ortho(static_cast<float>(width), static_cast<float>(height));
    glUseProgram(program_.id());
    glUniformMatrix4fv(uProjection_, 1, GL_FALSE, proj.m.data());
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Last frame's texture may have been deleted by the sweep at the end of Render, so it must not
    // carry over.
    batchTexture_ = 0;

    // Has to precede the loop, which reads the draw lists and scale factors.
    engine::Canvas::ForceUpdateCanvases();
    for (engine::Canvas* canvas : engine::Canvas::ActiveCanvases())
        for (const engine::Canvas::Drawn& d : canvas->drawList())
            if (engine::Canvas::Shown(d.graphic)) DrawGraphic(d, canvas->scaleFactor());
    if (gui) DrawGuiCommands(*gui, height);
    // The last batch has no texture change after it to send it out.
    Flush();

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    text_.EndFrame();
    // Frees textures of destroyed pictures whose address SpriteTexture has not met again. Runs
    // after the final Flush, when no queued quad needs them.
    if (frame_ % 300 == 0)
        for (auto it = sprites_.begin(); it != sprites_.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.texture);
                it = sprites_.erase(it);
            } else {
                ++it;
            }
        }
}

// The casts depend on kind() matching the graphic's real class. A dropdown's arrow is queued after
// its own graphic and so lies over it.
void GlUiRenderer::DrawGraphic(const engine::Canvas::Drawn& d, float scale) {
    engine::Graphic* g = d.graphic;
    engine::GameObject* go = g->gameObject();
    if (!go) return;
    Corners c = engine::RectTransform::ScreenCornersOf(go);
    switch (g->kind()) {
        case engine::Graphic::Kind::Image:
            DrawImage(static_cast<engine::Image*>(g), c);
            break;
        case engine::Graphic::Kind::Text:
            DrawText(static_cast<engine::Text*>(g), c, scale);
            break;
        case engine::Graphic::Kind::Plain:
            Quad(c, 0, 0, 1, 1, 0, 1, 1, 0, g->drawColor(), kSolid);
            break;
    }
    if (auto* dd = d.dropdown; dd && dd->isActiveAndEnabled()) {
        // The tint applies only to the grey fallback; a caption's drawColor is used as it is.
        const engine::Text* caption = dd->captionText.get();
        DrawDropdownArrow(c,
                          caption ? caption->drawColor() : Color(0.2f, 0.2f, 0.2f, 1) * g->tint());
    }
}

// Position and texture are cut by the same fraction, so a gauge showing its left 30% reveals 30%
// of the picture instead of squeezing it. If the picture can't be loaded, a plain rectangle in the
// image's colour appears.
void GlUiRenderer::DrawImage(engine::Image* img, const Corners& c) {
    engine::Rect f = img->VisibleFraction();
    if (f.width <= 0 || f.height <= 0) return;
    unsigned tex = SpriteTexture(img->sprite);
    // Textures hold their rows from the top; fractions count from the bottom.
    Quad(c, f.xMin(), f.yMin(), f.xMax(), f.yMax(), f.xMin(), 1 - f.yMin(), f.xMax(), 1 - f.yMax(),
         img->drawColor(), tex);
}

// The scale goes into the font size rather than the quad: size 20 at scale 1.5 asks for 30-pixel
// text.
void GlUiRenderer::DrawText(const engine::Text* t, const Corners& c, float scale) {
    int px = static_cast<int>(std::lround(static_cast<float>(t->fontSize) * scale));
    DrawString(t->text, c, px, t->bold, true, t->alignment, t->drawColor());
}

void GlUiRenderer::DrawString(const std::string& text, const Corners& c, int pixelSize, bool bold,
                              bool wrap, TextAnchor anchor, Color color) {
    if (text.empty() || color.a <= 0 || pixelSize <= 0) return;
    float w = (c[3] - c[0]).Magnitude(), h = (c[1] - c[0]).Magnitude();
    if (w <= 0 || h <= 0) return;
    int col = Column(anchor), row = Row(anchor);
    auto align = col == 0   ? TextCache::Align::Left
                 : col == 1 ? TextCache::Align::Center
                            : TextCache::Align::Right;
    // A wrap width of 0 stands for no wrapping. Otherwise the width is rounded down so that lines
    // stay within the rectangle.
    const TextCache::Entry* e =
        text_.Get(text, pixelSize, bold, wrap ? static_cast<int>(std::floor(w)) : 0, align);
    if (!e) return;
    float tw = static_cast<float>(e->width), th = static_cast<float>(e->height);
    // Offsets in pixels from the bottom-left corner: text 80 wide in a 200 wide rectangle starts
    // at 0, 60 or 120. Text larger than the rectangle is not clipped; it spills over, on both
    // sides when centred.
    float x = col == 0 ? 0 : col == 1 ? (w - tw) / 2 : w - tw;
    float y = row == 0 ? h - th : row == 1 ? (h - th) / 2 : 0;
    // Only unrotated text is snapped. The screen position is rounded, not the offset: a corner at
    // 10.3 plus 60 gives 70, so the offset becomes 59.7.
    bool axisAligned = std::fabs(c[0].y - c[3].y) < 0.01f && std::fabs(c[0].x - c[1].x) < 0.01f;
    if (axisAligned) {
        // Whole pixels keep the glyphs sharp.
        x = std::round(c[0].x + x) - c[0].x;
        y = std::round(c[0].y + y) - c[0].y;
    }
    Quad(c, x / w, y / h, (x + tw) / w, (y + th) / h, e->s0, e->t1, e->s1, e->t0, color,
         e->texture);
}

// With unit vectors along the edges, the offsets are in pixels and turn with the rectangle. For
// 160 x 30, s is 5.4 and the centre (146.5, 15); the arrow spans heights 17.7 down to about 11.2,
// pointing down.
void GlUiRenderer::DrawDropdownArrow(const Corners& c, Color color) {
    float w = (c[3] - c[0]).Magnitude(), h = (c[1] - c[0]).Magnitude();
    if (w <= 0 || h <= 0) return;
    Vec2 ex = (c[3] - c[0]) / w, ey = (c[1] - c[0]) / h;
    float s = std::min(h * 0.18f, w * 0.1f);
    Vec2 centre = c[0] + ex * (w - h * 0.45f) + ey * (h * 0.5f);
    Triangle(centre + ex * (-s) + ey * (s * 0.5f), centre + ex * s + ey * (s * 0.5f),
             centre + ey * (-s * 0.7f), color);
}

// Command rectangles are flipped to the y-up corners that Quad expects: at height 720, y 10 with
// height 30 becomes 680 to 710. Font sizes are taken as pixels, without a canvas scale.
void GlUiRenderer::DrawGuiCommands(const engine::GuiContext& gui, int height) {
    using Kind = engine::GuiDrawCommand::Kind;
    for (const engine::GuiDrawCommand& cmd : gui.CommandsInDrawOrder()) {
        // The pass measures from the top-left, y down.
        float y0 = static_cast<float>(height) - (cmd.rect.y + cmd.rect.height);
        float x0 = cmd.rect.x, x1 = cmd.rect.x + cmd.rect.width, y1 = y0 + cmd.rect.height;
        Corners c{Vec2(x0, y0), Vec2(x0, y1), Vec2(x1, y1), Vec2(x1, y0)};
        Color tint = cmd.color;
        switch (cmd.kind) {
            case Kind::Box:
                Quad(c, 0, 0, 1, 1, 0, 1, 1, 0, Color(0.1f, 0.1f, 0.1f, 0.7f) * tint, kSolid);
                Frame(c, 1, Color(1, 1, 1, 0.3f) * tint);
                DrawString(cmd.text, c, cmd.fontSize, false, true, TextAnchor::UpperCenter, tint);
                break;
            case Kind::Button:
                // An unstyled button draws nothing at all, not even its text.
                if (cmd.style == engine::GuiStyle::None) break;
                Quad(c, 0, 0, 1, 1, 0, 1, 1, 0,
                     (cmd.pressed ? Color(0.08f, 0.08f, 0.08f, 0.9f)
                                  : Color(0.22f, 0.22f, 0.22f, 0.85f)) *
                         tint,
                     kSolid);
                Frame(c, 1, Color(1, 1, 1, 0.35f) * tint);
                DrawString(cmd.text, c, cmd.fontSize, false, true, TextAnchor::MiddleCenter, tint);
                break;
            case Kind::Label:
                DrawString(cmd.text, c, cmd.fontSize, false, cmd.wordWrap, cmd.alignment, tint);
                break;
            case Kind::Texture: {
                unsigned tex = SpriteTexture(cmd.texture);
                // Unlike DrawImage, a picture that can't be loaded leaves nothing on the screen
                // rather than a plain rectangle.
                if (tex != kSolid) Quad(c, 0, 0, 1, 1, 0, 1, 1, 0, tint, tex);
                break;
            }
        }
    }
}

}  // namespace platform
