#pragma once
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/support/GameTest.h"
#include "session/GameMgr.h"

/// A fresh process (see GameTest) with the game's own scenes and resources
/// registered, as the program starts.
class ContentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameMgr::ResetInstance();
        content::RegisterScenes();
    }
    void TearDown() override {
        GameTest::TearDown();
        GameMgr::ResetInstance();
    }

    /// Every warning and error written so far.
    std::vector<std::string> Problems() {
        std::vector<std::string> out;
        for (const auto& e : Log().Entries())
            if (e.level != engine::LogLevel::Info) out.push_back(e.message);
        return out;
    }

    /// Runs frames of 1/60 s until `seconds` of game time have passed, calling
    /// each() before every frame; stops anyway after twice as many frames (a
    /// game-over screen stops game time).
    template <typename F>
    void RunFor(double seconds, F each) {
        const double end = engine::Time::time() + seconds;
        for (int frame = 0; frame < seconds * 120 && engine::Time::time() < end; ++frame) {
            each();
            Frames(1);
        }
    }

    /// Runs frames until exactly n more physics steps have run.
    void Steps(int n) {
        const auto target = engine::Time::fixedStepCount() + n;
        while (engine::Time::fixedStepCount() < target)
            Engine().Frame(0.01);
    }

    /// The first object with this name among the active scene's roots.
    static engine::GameObject* Root(const std::string& name) {
        for (const auto& r : engine::SceneManager::GetActiveScene().roots())
            if (r->name == name) return r.get();
        return nullptr;
    }
};
