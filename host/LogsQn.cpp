/*
 * Collects log text in one shared string and turns its tail into what fits on screen. Log appends
 * and trims from the front; OnGUI asks VisibleText for the newest lines while the component is
 * shown. The text and the drawing rectangle are static, so LogsQn components share them, while
 * shown belongs to the single component.
 */
#include "host/LogsQn.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Gui.h"

void LogsQn::Log(const std::string& str) {
    logstr += str;
    logstr += "\r\n";
    if (logstr.size() <= MaxBytes) return;
    // Keep the newest part, starting at a line.
    std::size_t cut = logstr.size() - MaxBytes;
    // With 65,600 bytes held, cut is 64; if the next newline is at 90, 91 bytes go and the text
    // again begins with a whole line.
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
    // The newest lines that fit on screen, oldest first.
    engine::Gui::Label(rect, VisibleText(rect.width, rect.height, engine::Gui::fontSize()));
}

std::string LogsQn::VisibleText(float width, float height, int fontSize) {
    // The GUI font's advance is about 0.6 of its size and its line about 1.25.
    const float size = static_cast<float>(fontSize > 0 ? fontSize : 14);
    // At size 14 a box of 800 x 480 gives 95 characters per row (800 / 8.4) and 27 rows (480 /
    // 17.5).
    const std::size_t perLine =
        std::max<std::size_t>(1, static_cast<std::size_t>(width / (0.6f * size)));
    std::size_t room = static_cast<std::size_t>(std::max(0.0f, height / (1.25f * size)));
    std::vector<std::string_view> lines;
    std::string_view text(logstr);
    while (!text.empty() && room > 0) {
        std::size_t end = text.size();
        if (text.back() == '\n') --end;
        std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
        start = (start == std::string_view::npos || start >= end) ? 0 : start + 1;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Rounds up, so 200 characters at 95 per row take 3 rows, and an empty line still takes
        // one.
        const std::size_t rows = std::max<std::size_t>(1, (line.size() + perLine - 1) / perLine);
        if (rows > room) break;
        room -= rows;
        lines.push_back(line);
        text = text.substr(0, start);
    }
    std::string out;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        out += *it;
        out += '\n';
    }
    if (!out.empty()) out.pop_back();
    return out;
}
