/*
 * Elapsed time is taken afresh from the game clock each frame, so frame steps add up no error.
 */
#include "session/Timer.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"

void Timer::Start() {
    starttime = static_cast<float>(engine::Time::time());
}

void Timer::Update() {
    timecount = static_cast<float>(engine::Time::time()) - starttime;
    // 67.5 seconds gives 1, 7 and 50.
    minutes = static_cast<int>(std::floor(timecount / 60));
    seconds = static_cast<int>(std::floor(std::fmod(timecount, 60.0f)));
    fraction = static_cast<int>(std::floor(std::fmod(timecount * 100, 100.0f)));
    if (auto* label = timerLabel.get())
        label->text = fmt::format("{:02} : {:02} : {:02}", minutes, seconds, fraction);
}
