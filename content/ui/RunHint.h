#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// The one hint a new player gets: when the first run of the game gets
/// going (the countdown is over), its panel comes up once; it fades by
/// itself (TipFade on the panel) and never comes back, in this run or later.
class RunHint : public engine::Component {
public:
    /// Stored once the hint has been shown.
    static constexpr const char* STR_HINTSHOWN = "STR_HINTSHOWN";

    /// The hint's panel, hidden until its moment.
    engine::Weak<engine::GameObject> panel;

    void Update() override;

private:
    bool done_ = false;
};
