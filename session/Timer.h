#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

/// An elapsed-time label: minutes, seconds and hundredths of game time since
/// the component started, as "01 : 07 : 42".
class Timer : public engine::Component {
public:
    /// The label (authored).
    engine::Weak<engine::Text> timerLabel;
    /// Game time when the component started.
    float starttime = 0;
    /// Seconds since then.
    float timecount = 0;
    int minutes = 0;
    int seconds = 0;
    int fraction = 0;

    void Start() override;
    void Update() override;
};
