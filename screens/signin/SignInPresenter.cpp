#include "screens/signin/SignInPresenter.h"

#include <variant>

#include "engine/log/Debug.h"
#include "foundation/MusicName.h"
#include "foundation/PlayerManager.h"
#include "session/SoundManager.h"

void SignInPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
    if (ve == ViewEvent::Sign)
        if (const int* day = std::get_if<int>(&o)) GetSignAward(*day);
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayAudio(MusicName::click);
}

engine::DateTime SignInPresenter::LastSignTime() {
    // The profile's own default moment: long past, so a first claim is due.
    static const engine::DateTime fallback(2017, 5, 31, 15, 17, 0);
    PlayerManager* players = PlayerManager::Instance;
    if (!players) return fallback;
    const Player& p = players->player;
    if (auto last = engine::DateTime::TryCreate(p.Year(), p.Month(), p.Day(), p.Hour(), p.Minute(),
                                                p.Second()))
        return *last;
    // A damaged record must not lock the calendar or crash it.
    engine::Debug::LogError("SignIn: the stored sign-in time is not a date; using the default");
    return fallback;
}

bool SignInPresenter::IsDue(engine::DateTime now) {
    PlayerManager* players = PlayerManager::Instance;
    if (!players) return false;
    int signDay = players->player.SignDay();
    if (signDay >= SignInView::SignDays) return false;
    return signDay == 0 || (now - LastSignTime()).Days() >= 1;
}

void SignInPresenter::ShowSign() {
    SignInView* view = ViewComponent.get();
    if (!view) return;
    int signDay = PlayerManager::Instance ? PlayerManager::Instance->player.SignDay() : 0;
    view->ShowSign(signDay, false, LastSignTime());
    // One countdown per garage visit: opening again re-times the running one.
    if (!counting_) {
        counting_ = true;
        StartCoroutine(view->UpdateSignTime());
    }
}

bool SignInPresenter::ShowIfDue() {
    SignInView* view = ViewComponent.get();
    if (!view || view->IsShown() || !IsDue(engine::DateTime::Now())) return false;
    ShowSign();
    return true;
}

void SignInPresenter::GetSignAward(int day) {
    PlayerManager* players = PlayerManager::Instance;
    if (!players) return;
    if (day < 0 || day >= RewardDays) {
        engine::Debug::LogError("SignIn: there is no reward for day {}", day);
        return;
    }
    Player& p = players->player;
    // Four claims complete the calendar for good.
    if (p.SignDay() >= SignInView::SignDays) return;
    // Only a due day pays, whatever button was pressed: a clock turned back and
    // forth must not open a second claim within the day.
    if (!IsDue(engine::DateTime::Now())) {
        engine::Debug::LogWarning("SignIn: day {} is not due yet; showing its countdown", day);
        if (SignInView* view = ViewComponent.get())
            view->ShowSign(p.SignDay(), false, LastSignTime());
        return;
    }
    p.SetSignDay(p.SignDay() + 1);
    UpdateSignTime();
    if (SignInView* view = ViewComponent.get())
        view->ShowSign(p.SignDay(), false, engine::DateTime::Now());
    players->AddTickets(RewardTickets[day]);
    players->AddCoins(RewardCoins[day]);
    if (rewardPaid) rewardPaid();
}

void SignInPresenter::UpdateSignTime() {
    PlayerManager* players = PlayerManager::Instance;
    if (!players) return;
    engine::DateTime now = engine::DateTime::Now();
    Player& p = players->player;
    p.SetYear(now.year());
    p.SetMonth(now.month());
    p.SetDay(now.day());
    p.SetHour(now.hour());
    p.SetMinute(now.minute());
    p.SetSecond(now.second());
}

void SignInPresenter::OnDisable() {
    counting_ = false;
}
