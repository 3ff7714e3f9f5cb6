#include "driver/MenuPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "foundation/SceneName.h"

MenuPilot::MenuPilot(int map, int mode)
    : steps_{"btnPlay",
             "btnNext",
             "btnMap" + std::to_string(map),
             "btnNext",
             "btnType" + std::to_string(mode),
             "btnPlay"} {}

void MenuPilot::Update() {
    if (steps_.empty() || engine::SceneManager::GetActiveScene().name() != SceneName::Garage)
        return;
    // A finger's press and its release a few frames later, then a moment
    // for the next screen to come up.
    const double now = engine::Time::unscaledTime();
    if (now < nextAt_) return;
    if (finger_.down()) {
        finger_.Lift();
        steps_.erase(steps_.begin());
        nextAt_ = now + 0.3;
        return;
    }
    // The sign-in calendar greets a player with a reward due; close it first.
    if (engine::GameObject::Find("btnSignClose") && finger_.Press({"btnSignClose"})) {
        steps_.insert(steps_.begin(), "btnSignClose");
        nextAt_ = now + 0.05;
        return;
    }
    if (finger_.Press({steps_.front()})) nextAt_ = now + 0.05;
}
