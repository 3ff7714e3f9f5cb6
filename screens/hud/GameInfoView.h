#pragma once
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "screens/framework/ViewMono.h"

/// The display-only driving panel: speed, gear, score, the clock of the timer
/// mode, distance and the high-speed streak. It has no buttons; the run
/// writes it through the presenter.
class GameInfoView : public ViewMono {
public:
    static constexpr const char* txtCurrentSpeed = "txtCurrentSpeed";
    static constexpr const char* txtCurrentGear = "txtCurrentGear";
    static constexpr const char* txtScore = "txtScore";
    static constexpr const char* txtPassScore = "txtPassScore";
    static constexpr const char* txtTime = "txtTime";
    static constexpr const char* txtDis = "txtDis";
    static constexpr const char* txtHighSpeed = "txtHighSpeed";
    static constexpr const char* imgHighSpeed = "imgHighSpeed";
    static constexpr const char* imgTime = "imgTime";
    static constexpr const char* imgTimeBg = "imgTimeBg";

    /// Starts up, then adds the presenter.
    void Awake() override;

    /// Speed in km/h, shown as a whole number (the fraction dropped).
    void SetCurrentSpeed(float speed);
    /// The gear index counted from 0; shown counted from 1.
    void SetGear(int gear);
    /// Writes the score and replays the pass-score effect.
    void SetScore(int score);
    /// Seconds left on the clock.
    void SetTime(int t);
    /// Distance in km, to two places.
    void SetDistance(float f);
    /// Seconds of the current high-speed streak, to one place.
    void SetHighSpeedOnce(float f);
    /// Shows or hides the high-speed badge; one already so is left alone, so
    /// its appearance plays once per streak.
    void ShowOrHideHighSpeed(bool b);
    /// Shows the clock panel in the timer mode, hides it otherwise.
    void ShowTimeOrDisantce(bool b);
    /// Tint of the clock panel's background.
    void SetImgTimeBgColor(engine::Color c);

private:
    /// What a number label was last written from and the text written then:
    /// the run writes speed, gear and streak every step, and a value that
    /// shows as it did costs no formatting and leaves the label alone.
    struct Shown {
        bool known = false;
        long long value = 0;
        std::string text;
    };
    /// A label the run writes every step, found once.
    struct Label {
        explicit Label(const char* k) : key(k) {}
        const char* key;
        engine::Weak<engine::Text> text;
        Shown shown;
    };

    /// The object of a registered text or image; a missing one is logged.
    engine::GameObject* Widget(const std::string& key) const;
    /// Writes label l with the text of `value` (a key that decides the text
    /// alone; none when it cannot, and the text is formatted afresh).
    template <typename Format>
    void WriteNumber(Label& l, std::optional<long long> value, Format format);

    Label speed_{txtCurrentSpeed};
    Label gear_{txtCurrentGear};
    Label time_{txtTime};
    Label highSpeed_{txtHighSpeed};
    engine::Weak<engine::Image> badge_;
};
