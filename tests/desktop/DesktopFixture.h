#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "TestDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/InputState.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/DesktopBackend.h"
#include "screens/controls/ControlKeys.h"

namespace desktoptest {

struct Rgb {
    int r, g, b;
};

/// A desktop window on a small world built by the test. Skips when no display
/// can be had. Sound goes to OpenAL's null output, so the sound path runs too.
/// Keys work the widgets that controls_ binds (none until a test binds some).
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!TestDisplay::Ensure(why)) GTEST_SKIP() << why;
        setenv("ALSOFT_DRIVERS", "null", 0);
        engine_ = std::make_unique<engine::Engine>(1);
        engine_->input().SetKeyRouter(&controls_);
        backend_ = std::make_unique<platform::DesktopBackend>();
        dir_ = std::filesystem::temp_directory_path() /
               ("carrun-desktop-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        backend_.reset();  // before the engine it ran
        engine_.reset();
        engine::Screen::SetSize(1280, 720);
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    static platform::DesktopConfig SmallWindow() {
        platform::DesktopConfig c;
        c.width = 640;
        c.height = 360;
        c.vsync = false;
        return c;
    }
    void Open(platform::DesktopConfig c = SmallWindow()) {
        std::string why;
        ASSERT_TRUE(backend_->Open(c, why)) << why;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            backend_->RunFrame(*engine_, 1.0 / 60.0);
    }
    /// Draws one more frame and reads it back.
    const platform::CapturedFrame& Capture() {
        backend_->CaptureNextFrame();
        Frames(1);
        return backend_->capture();
    }

    // --- building the world ---
    engine::GameObject* Box(const char* name, engine::Vec3 pos, engine::Vec3 size,
                            engine::Color color) {
        static auto mesh = std::make_shared<const engine::Mesh>(engine::Mesh::Box({1, 1, 1}));
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->localPosition = pos;
        go->transform()->localScale = size;
        go->AddComponent<engine::MeshRenderer>(
            mesh, std::make_shared<engine::Material>("m", "_Color", color));
        return go;
    }
    engine::Camera* AddCamera(const char* name, engine::Vec3 pos, float yaw, engine::Color sky) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->tag = "MainCamera";
        go->transform()->localPosition = pos;
        go->transform()->localRotation = engine::Quat::Euler(0, yaw, 0);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->backgroundColor = sky;
        return cam;
    }
    void AddSun() {
        engine::GameObject* go = engine::GameObject::Create("Sun");
        go->transform()->localRotation = engine::Quat::Euler(50, -30, 0);
        go->AddComponent<engine::Light>();
    }
    engine::Canvas* AddCanvas() {
        engine::GameObject* go = engine::GameObject::Create("Canvas");
        return go->AddComponent<engine::Canvas>();
    }
    /// A widget laid out in reference units: anchored and pivoted at `anchor`.
    engine::GameObject* Widget(const char* name, engine::GameObject* parent, engine::Vec2 anchor,
                               engine::Vec2 pos, engine::Vec2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        engine::RectTransform::Of(go)->Set(anchor, anchor, anchor, pos, size);
        return go;
    }

    /// Queues a left-button press or release at a screen point (pixels, y up)
    /// as the window system would send it.
    static void PushMouse(bool down, engine::Vec2 screen) {
        SDL_Window* win = SDL_GL_GetCurrentWindow();
        int ww, wh, dw, dh;
        SDL_GetWindowSize(win, &ww, &wh);
        SDL_GL_GetDrawableSize(win, &dw, &dh);
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(win);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(screen.x * ww / dw);
        e.button.y = static_cast<int>((dh - screen.y) * wh / dh);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    /// Queues a key going down or up as the window system would send it.
    static void PushKey(bool down, SDL_Scancode sc) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // --- reading the picture (x, y in pixels from the top-left) ---
    static Rgb Pixel(const platform::CapturedFrame& f, int x, int y) {
        const std::uint8_t* p = f.At(x, y);
        return {p[0], p[1], p[2]};
    }
    /// The centre of a widget in picture pixels.
    static void CentreOf(const platform::CapturedFrame& f, engine::GameObject* go, int& x, int& y) {
        engine::Vec2 c = engine::RectTransform::ScreenRectOf(go).center();
        x = static_cast<int>(c.x);
        y = f.height - 1 - static_cast<int>(c.y);
    }

    ControlKeys controls_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<platform::DesktopBackend> backend_;
    std::filesystem::path dir_;
};

}  // namespace desktoptest
