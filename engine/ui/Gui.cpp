/*
 * Static front for the current GuiContext: drawing calls become GuiDrawCommands handed to its Add,
 * while buttons go to DoButton, which also works out the click. Colour, depth and font size live
 * in the context, so a setter affects only what is recorded after it. With no current context,
 * drawing and setters do nothing and getters return the defaults.
 */
#include "engine/ui/Gui.h"

#include <string>

#include "engine/device/Screen.h"
#include "engine/ui/GuiContext.h"

namespace engine {

namespace {
void Record(GuiDrawCommand::Kind kind, Rect r, std::string_view text, std::string_view texture,
            TextAnchor align, bool wrap) {
    GuiContext* g = GuiContext::Current();
    if (!g) return;
    GuiDrawCommand c;
    c.kind = kind;
    c.rect = r;
    // Copied because the command outlives this call, while a string_view may point at a caller's
    // temporary.
    c.text = std::string(text);
    c.texture = std::string(texture);
    c.alignment = align;
    c.wordWrap = wrap;
    g->Add(std::move(c));
}
}  // namespace

bool Gui::Button(Rect rect, std::string_view text, GuiStyle style) {
    GuiContext* g = GuiContext::Current();
    return g && g->DoButton(rect, text, style);
}

void Gui::Label(Rect rect, std::string_view text) {
    Record(GuiDrawCommand::Kind::Label, rect, text, {}, TextAnchor::UpperLeft, true);
}

void Gui::Box(Rect rect, std::string_view text) {
    Record(GuiDrawCommand::Kind::Box, rect, text, {}, TextAnchor::UpperCenter, false);
}

void Gui::DrawTexture(Rect rect, std::string_view textureName) {
    Record(GuiDrawCommand::Kind::Texture, rect, {}, textureName, TextAnchor::MiddleCenter, false);
}

Color Gui::color() {
    GuiContext* g = GuiContext::Current();
    return g ? g->color : Color::white();
}

void Gui::SetColor(Color c) {
    if (GuiContext* g = GuiContext::Current()) g->color = c;
}

int Gui::depth() {
    GuiContext* g = GuiContext::Current();
    return g ? g->depth : 0;
}

void Gui::SetDepth(int d) {
    if (GuiContext* g = GuiContext::Current()) g->depth = d;
}

int Gui::fontSize() {
    GuiContext* g = GuiContext::Current();
    return g ? g->fontSize : 14;
}

void Gui::SetFontSize(int size) {
    // Zero and negative sizes become 1.
    if (GuiContext* g = GuiContext::Current()) g->fontSize = size > 0 ? size : 1;
}

Vec2 Gui::ScreenToGuiPoint(Vec2 p) {
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

// The flip is its own inverse: at height 600, y 100 becomes 500 and then 100 again.
Vec2 Gui::GuiToScreenPoint(Vec2 p) {
    return {p.x, static_cast<float>(Screen::height()) - p.y};
}

}  // namespace engine
