#pragma once
#include <string>

#include "engine/coroutine/Coroutine.h"
#include "engine/device/DateTime.h"
#include "screens/framework/ViewMono.h"

/// The four-day sign-in calendar shown over the garage: a claimed mark on
/// every claimed day, the claim button of the day that is due, and a live
/// countdown on every day that is not due yet.
class SignInView : public ViewMono {
public:
    /// The calendar's panel.
    static constexpr const char* imgSign = "imgSign";
    /// Claim buttons: "btnSign" followed by the day, 0 to 4 (4 is never laid out).
    static constexpr const char* btnSign = "btnSign";
    static constexpr int SignButtons = 5;
    /// Countdown texts and claimed marks: the prefix followed by the day, 0 to 3.
    static constexpr const char* txtSign = "txtSign";
    static constexpr const char* imgGetSign = "imgGetSign";
    /// Days on the calendar.
    static constexpr int SignDays = 4;
    static constexpr const char* btnSignClose = "btnSignClose";

    /// Local time at the last countdown computation.
    engine::DateTime now;
    /// Time left until day dayNum is due.
    int h = 0;
    int m = 0;
    int s = 0;
    /// The day the countdown leads to (0 to 3).
    int dayNum = 0;

    /// Starts up, then adds the presenter.
    void Awake() override;
    bool HandButton(engine::GameObject* btn) override;

    /// Lays the calendar out for num claims made, the last one at last, and
    /// opens it over the hidden car display. b has no effect.
    void ShowSign(int num, bool b, engine::DateTime last);
    /// Shows day num's button when a whole day has passed since last;
    /// otherwise sets the countdown to the moment a whole day will have
    /// passed (more than a day when the clock was set back before last).
    /// Nothing once all four days are claimed.
    void CalculateTime(engine::DateTime last, int num);
    /// The countdown routine: one CountDownStep a second of game time, for
    /// as long as the object it runs on lives.
    engine::Coroutine UpdateSignTime();
    /// One second of the countdown: writes the texts, counts down, and shows
    /// the day's button once the countdown has run out (while signDay < 4).
    void CountDownStep(int signDay);
    /// Closes the calendar and brings the car display back.
    void OnBtnSign();

    /// True while the calendar is open.
    bool IsShown() const;

    /// "btnSign3", "txtSign0", ...: a day's widget name.
    static std::string DayKey(const char* prefix, int day);
    /// Hours, minutes and seconds as "hh:mm:ss", each at least two digits.
    static std::string FormatTime(int hours, int minutes, int seconds);

private:
    void SetCarDisplay(bool shown);
    void SetShown(const std::string& key, bool shown);
    /// Each day's countdown text from dayNum on, a day more for each day after it.
    void WriteCountdown();
};
