/*
 * Copies the window's display, position, size and fullscreen flag between the desktop structs and
 * integer keys in the file store, with recall changing the config only once a usable size is
 * found.
 */
#include "app/WindowMemory.h"

#include "engine/storage/Storage.h"
#include "platform/desktop/DesktopConfig.h"
#include "platform/desktop/WindowPlace.h"

namespace app {

namespace {
constexpr const char* INT_WINDOW_DISPLAY = "INT_WINDOW_DISPLAY";
constexpr const char* INT_WINDOW_X = "INT_WINDOW_X";
constexpr const char* INT_WINDOW_Y = "INT_WINDOW_Y";
constexpr const char* INT_WINDOW_WIDTH = "INT_WINDOW_WIDTH";
constexpr const char* INT_WINDOW_HEIGHT = "INT_WINDOW_HEIGHT";
constexpr const char* INT_WINDOW_FULLSCREEN = "INT_WINDOW_FULLSCREEN";
}  // namespace

void RecallWindowPlace(platform::DesktopConfig& c) {
    engine::FileStore& s = engine::Storage::Files();
    // Width and height vouch for the whole record: if either is absent, a stored position or
    // fullscreen flag is ignored too.
    if (!s.HasKey(INT_WINDOW_WIDTH) || !s.HasKey(INT_WINDOW_HEIGHT)) return;
    int w = s.GetInt(INT_WINDOW_WIDTH, c.width);
    int h = s.GetInt(INT_WINDOW_HEIGHT, c.height);
    // Sizes that make no sense are left to the default; the window clamps the rest.
    if (w <= 0 || h <= 0) return;
    c.width = w;
    c.height = h;
    c.display = s.GetInt(INT_WINDOW_DISPLAY, 0);
    // One coordinate alone does not count as a position.
    c.positioned = s.HasKey(INT_WINDOW_X) && s.HasKey(INT_WINDOW_Y);
    c.x = s.GetInt(INT_WINDOW_X, 0);
    c.y = s.GetInt(INT_WINDOW_Y, 0);
    c.fullscreen = s.GetInt(INT_WINDOW_FULLSCREEN, 0) != 0;
}

void RememberWindowPlace(const platform::WindowPlace& p) {
    engine::FileStore& s = engine::Storage::Files();
    s.SetInt(INT_WINDOW_DISPLAY, p.display);
    if (p.positioned) {
        s.SetInt(INT_WINDOW_X, p.x);
        s.SetInt(INT_WINDOW_Y, p.y);
    } else {
        // Coordinates from an earlier save must go, or the next recall would find both keys and
        // report a position this window did not have.
        s.DeleteKey(INT_WINDOW_X);
        s.DeleteKey(INT_WINDOW_Y);
    }
    s.SetInt(INT_WINDOW_WIDTH, p.width);
    s.SetInt(INT_WINDOW_HEIGHT, p.height);
    s.SetInt(INT_WINDOW_FULLSCREEN, p.fullscreen ? 1 : 0);
    s.Flush();
}

}  // namespace app
