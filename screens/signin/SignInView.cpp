#include "screens/signin/SignInView.h"

#include <cstdio>

#include "engine/log/Debug.h"
#include "foundation/PlayerManager.h"
#include "screens/garage/CarsView.h"
#include "screens/garage/CarsViewPresenter.h"
#include "screens/signin/SignInPresenter.h"

void SignInView::Awake() {
    ViewMono::Awake();
    gameObject()->AddComponent<SignInPresenter>();
}

bool SignInView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) return true;
    const std::string& name = btn->name;
    if (name == btnSignClose) {
        OnBtnSign();
        return true;
    }
    for (int day = 0; day < SignButtons; ++day) {
        if (name != DayKey(btnSign, day)) continue;
        // Day 0 claims and then closes; the later days close first, because
        // their claim lays the calendar out again and so shows it once more.
        if (day == 0) {
            Send(ViewEvent::Sign, day);
            OnBtnSign();
        } else {
            OnBtnSign();
            Send(ViewEvent::Sign, day);
        }
        break;
    }
    return true;
}

std::string SignInView::DayKey(const char* prefix, int day) {
    return prefix + std::to_string(day);
}

std::string SignInView::FormatTime(int hours, int minutes, int seconds) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
    return buf;
}

void SignInView::SetCarDisplay(bool shown) {
    // The car display belongs to the garage; a scene without one has none to hide.
    CarsViewPresenter* garage = CarsViewPresenter::Instance.get();
    CarsView* view = garage ? garage->ViewComponent.get() : nullptr;
    engine::Transform* spot = view ? view->CarPos.get() : nullptr;
    if (spot && spot->gameObject()->activeSelf() != shown) spot->gameObject()->SetActive(shown);
}

void SignInView::SetShown(const std::string& key, bool shown) {
    if (engine::Button* b = GetButton(key)) {
        b->gameObject()->SetActive(shown);
    } else if (engine::Text* t = GetText(key)) {
        t->gameObject()->SetActive(shown);
    } else if (engine::Image* i = GetImage(key)) {
        i->gameObject()->SetActive(shown);
    } else {
        engine::Debug::LogError("{}: the calendar has no widget '{}'", gameObject()->name, key);
    }
}

bool SignInView::IsShown() const {
    engine::Image* panel = GetImage(imgSign);
    return panel && panel->gameObject()->activeInHierarchy();
}

void SignInView::ShowSign(int num, bool /*b*/, engine::DateTime last) {
    SetCarDisplay(false);
    SetShown(imgSign, true);
    for (int i = 0; i < SignDays; ++i) {
        SetShown(DayKey(btnSign, i), false);
        SetShown(DayKey(txtSign, i), false);
        // Marks of the days still to come are left as they are.
        if (i < num)
            SetShown(DayKey(imgGetSign, i), true);
        else
            SetShown(DayKey(txtSign, i), true);
    }
    // The first day never waits.
    if (num == 0) SetShown(DayKey(btnSign, 0), true);
    CalculateTime(last, num);
}

void SignInView::CalculateTime(engine::DateTime last, int num) {
    if (num > SignDays - 1) return;
    dayNum = num;
    now = engine::DateTime::Now();
    if ((now - last).Days() >= 1) {
        SetShown(DayKey(btnSign, num), true);
        return;
    }
    // Due a whole day after the last claim: the next time the clock shows the
    // claim's time of day. A clock set back before the last claim waits for
    // that whole day too, so it never opens a claim early.
    std::int64_t left = 24 * 3600 - (now - last).TotalSeconds();
    h = static_cast<int>(left / 3600);
    m = static_cast<int>(left / 60 % 60);
    s = static_cast<int>(left % 60);
    // Shown at once, so a calendar laid out again never shows the old count.
    WriteCountdown();
}

void SignInView::WriteCountdown() {
    for (int i = dayNum; i < SignDays; ++i)
        SetText(DayKey(txtSign, i), FormatTime(h + 24 * (i - dayNum), m, s));
}

engine::Coroutine SignInView::UpdateSignTime() {
    for (;;) {
        int signDay = PlayerManager::Instance ? PlayerManager::Instance->player.SignDay() : 0;
        CountDownStep(signDay);
        co_await engine::WaitForSeconds{1};
    }
}

void SignInView::CountDownStep(int signDay) {
    WriteCountdown();
    bool hourDown = false;
    if (--s < 0) {
        s = 59;
        if (--m < 0) {
            m = 59;
            --h;
            hourDown = true;
        }
    }
    if (hourDown && h < 0 && signDay < SignDays) {
        SetShown(DayKey(btnSign, dayNum), true);
        for (int i = 0; i <= dayNum; ++i)
            SetShown(DayKey(txtSign, i), false);
    }
}

void SignInView::OnBtnSign() {
    SetCarDisplay(true);
    SetShown(imgSign, false);
}
