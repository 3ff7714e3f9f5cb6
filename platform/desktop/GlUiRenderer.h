#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextAnchor.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/TextCache.h"

namespace engine {
class Canvas;
class GameObject;
class GuiContext;
class Graphic;
class Image;
class Text;
struct Texture;
}  // namespace engine

namespace platform {

/// Draws the screen-space UI over the 3D view: every active graphic of every
/// active canvas, canvases back to front and each in hierarchy order (the
/// canvas's scale from its 1280 x 720 reference keeps the aspect ratio), then
/// the immediate-mode pass's commands on top.
///
/// Images draw their picture (a resource Texture named by the sprite) or a
/// plain rectangle, tinted, filled part-way when they are gauges; texts are
/// DejaVu Sans at fontSize times the canvas scale, wrapped in their
/// rectangle; widgets follow their rectangle's rotation (the steering wheel).
/// A button that is not interactable shows greyed through its state tint.
class GlUiRenderer {
public:
    GlUiRenderer();
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    /// Needs the window's GL context current.
    bool Init(const std::string& fontDir, std::string& error);
    void Shutdown();

    /// Draws into the drawable of width x height pixels; gui may be null.
    void Render(int width, int height, const engine::GuiContext* gui);

    int drawCalls() const { return drawCalls_; }
    std::size_t cachedTexts() const { return text_.size(); }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t color[4];
    };
    struct Sprite {
        std::weak_ptr<const engine::Texture> source;
        unsigned texture = 0;
    };
    /// Corners on the screen: bottom-left, top-left, top-right, bottom-right.
    using Corners = std::array<engine::Vec2, 4>;

    void DrawGraphic(const engine::Canvas::Drawn& d, float scale);
    void DrawImage(engine::Image* img, const Corners& c);
    void DrawText(const engine::Text* t, const Corners& c, float scale);
    void DrawDropdownArrow(const Corners& c, engine::Color color);
    void DrawGuiCommands(const engine::GuiContext& gui, int height);
    void DrawString(const std::string& text, const Corners& c, int pixelSize, bool bold, bool wrap,
                    engine::TextAnchor anchor, engine::Color color);
    /// The part (u0, v0)-(u1, v1) of the corners' rectangle (fractions from its
    /// bottom-left), textured with (s0, t0)-(s1, t1).
    void Quad(const Corners& c, float u0, float v0, float u1, float v1, float s0, float t0,
              float s1, float t1, engine::Color color, unsigned texture);
    void Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color);
    void Frame(const Corners& c, float thickness, engine::Color color);
    /// Makes texture the batch's (kSolid: any atlas page, for its white
    /// square), drawing what is queued first if it changes.
    void Use(unsigned texture);
    void Flush();
    unsigned SpriteTexture(const std::string& name);

    bool ready_ = false;
    GlProgram program_;
    int uProjection_ = -1;
    unsigned vao_ = 0, vbo_ = 0;
    std::size_t vboCapacity_ = 0;
    std::vector<Vertex> vertices_;
    unsigned batchTexture_ = 0;
    TextCache text_;
    std::unordered_map<const engine::Texture*, Sprite> sprites_;
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace platform
