#include "screens/hud/GameInfoView.h"

#include <climits>
#include <cmath>

#include "engine/log/Debug.h"
#include "screens/framework/NumberFormat.h"
#include "screens/hud/GameInfoViewPresenter.h"

namespace {

// The whole number a speed shows as (what NumberFormat::Truncated prints).
long long TruncatedValue(float speed) {
    if (std::isnan(speed)) return 0;
    const double whole = std::trunc(static_cast<double>(speed));
    if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(whole);
}

// The tenths a streak shows as, rounded to one place: the nearest tenth of
// f, as long as f is far enough from a half-tenth that its shortest decimal
// text (which the rounding works on) lies on the same side. Near a half,
// and for values too large to tell, there is no answer and the text is
// formatted in full.
std::optional<long long> TenthsValue(float f) {
    if (!std::isfinite(f) || std::fabs(f) > 1e6f) return std::nullopt;
    const double tenths = static_cast<double>(f) * 10;  // exact in a double
    const double nearest = std::floor(tenths + 0.5);
    // The shortest text is within half a float step of f: five steps in tenths.
    const float mag = std::fabs(f);
    const double step = static_cast<double>(std::nextafter(mag, INFINITY) - mag);
    if (0.5 - std::fabs(tenths - nearest) <= 10 * step) return std::nullopt;
    return static_cast<long long>(nearest);
}

}  // namespace

template <typename Format>
void GameInfoView::WriteNumber(Label& l, std::optional<long long> value, Format format) {
    // Found once; looked up again only while missing (a content error).
    engine::Text* t = l.text.get();
    if (!t) l.text = t = GetText(l.key);
    if (!t) {
        l.shown.known = false;
        SetText(l.key, format());  // logs the missing label
        return;
    }
    if (!value || !l.shown.known || l.shown.value != *value) {
        l.shown.text = format();
        l.shown.known = value.has_value();
        l.shown.value = value.value_or(0);
    }
    if (t->text != l.shown.text) t->text = l.shown.text;
}

void GameInfoView::Awake() {
    ViewMono::Awake();
    gameObject()->AddComponent<GameInfoViewPresenter>();
}

engine::GameObject* GameInfoView::Widget(const std::string& key) const {
    if (engine::Text* t = GetText(key)) return t->gameObject();
    if (engine::Image* i = GetImage(key)) return i->gameObject();
    engine::Debug::LogError("{}: the panel has no widget '{}'", gameObject()->name, key);
    return nullptr;
}

void GameInfoView::SetCurrentSpeed(float speed) {
    WriteNumber(speed_, TruncatedValue(speed), [speed] { return NumberFormat::Truncated(speed); });
}

void GameInfoView::SetGear(int gear) {
    const long long shown = static_cast<long long>(gear) + 1;
    WriteNumber(gear_, shown, [shown] { return NumberFormat::Int(shown); });
}

void GameInfoView::SetScore(int score) {
    SetText(txtScore, NumberFormat::Int(score));
    if (engine::GameObject* effect = Widget(txtPassScore)) {
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

void GameInfoView::SetTime(int t) {
    WriteNumber(time_, t, [t] { return NumberFormat::Int(t); });
}

void GameInfoView::SetDistance(float f) {
    SetText(txtDis, NumberFormat::RoundedEven(f, 2));
}

void GameInfoView::SetHighSpeedOnce(float f) {
    WriteNumber(highSpeed_, TenthsValue(f), [f] { return NumberFormat::RoundedEven(f, 1); });
}

void GameInfoView::ShowOrHideHighSpeed(bool b) {
    engine::Image* image = badge_.get();
    if (!image) badge_ = image = GetImage(imgHighSpeed);
    engine::GameObject* badge = image ? image->gameObject() : Widget(imgHighSpeed);
    if (badge && badge->activeSelf() != b) badge->SetActive(b);
}

void GameInfoView::ShowTimeOrDisantce(bool b) {
    if (engine::GameObject* clock = Widget(imgTime)) clock->SetActive(b);
}

void GameInfoView::SetImgTimeBgColor(engine::Color c) {
    if (engine::Image* bg = GetImage(imgTimeBg))
        bg->color = c;
    else
        engine::Debug::LogError("{}: the panel has no image '{}'", gameObject()->name, imgTimeBg);
}
