#include "host/LogsQn.h"

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Gui.h"

void LogsQn::Log(const std::string& str) {
    logstr += str;
    logstr += "\r\n";
    if (logstr.size() <= MaxBytes) return;
    // Keep the newest part, starting at a line.
    std::size_t cut = logstr.size() - MaxBytes;
    std::size_t line = logstr.find('\n', cut);
    logstr.erase(0, line == std::string::npos ? cut : line + 1);
}

void LogsQn::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F3)) shown = !shown;
}

void LogsQn::OnGUI() {
    if (!shown) return;
    if (!rectSet) {
        rect = engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height()));
        rectSet = true;
    }
    // Dark behind the text, or it is unreadable over the road.
    engine::Gui::SetColor(engine::Color(0, 0, 0, 0.75f));
    engine::Gui::Box(rect);
    engine::Gui::SetColor(engine::Color::white());
    // The newest lines are the ones that fit on screen.
    const std::size_t kShown = 6000;
    std::string_view text(logstr);
    if (text.size() > kShown) {
        text.remove_prefix(text.size() - kShown);
        if (auto nl = text.find('\n'); nl != std::string_view::npos) text.remove_prefix(nl + 1);
    }
    engine::Gui::Label(rect, text);
}
