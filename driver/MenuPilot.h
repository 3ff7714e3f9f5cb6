#pragma once
#include <string>
#include <vector>

#include "driver/Finger.h"
#include "engine/core/Component.h"

/// Plays through the menu scene as a player would: presses Play on the
/// menu, goes on from the garage, picks the map and the mode on the map
/// screen and starts the run, one on-screen button at a time.
class MenuPilot : public engine::Component {
public:
    /// map: 0 or 1; mode: 0 One, 1 Two, 2 Timer, 3 free driving.
    MenuPilot(int map, int mode);

    void Update() override;

    /// The buttons still to press, in order.
    const std::vector<std::string>& remaining() const { return steps_; }

private:
    std::vector<std::string> steps_;
    Finger finger_{2200};
    double nextAt_ = 0;
};
