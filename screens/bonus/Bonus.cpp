/*
 * Runs a turn of the prize reel as two coroutines in a row. StartBonusGame sets isStart and locks
 * the buttons, StartGame scrolls the strip until its time is up, and Check pays the picture
 * nearest the pointer before Award animates it. Every turn has to finish in EndTurn, which clears
 * isStart and unlocks the buttons; OnDisable takes the same way out when the panel goes away.
 */
#include "screens/bonus/Bonus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/random/Random.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PlayerManager.h"

namespace {

void SetClickable(const engine::Weak<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->SetInteractable(on);
}

}  // namespace

bool Bonus::StartWithTicket() {
    // The ticket buys a turn: none is taken while one runs, so none is lost.
    if (isStart) return false;
    PlayerManager* players = PlayerManager::Instance;
    if (!players || !players->GetTickets(1)) return false;
    StartBonusGame();
    return true;
}

void Bonus::StartBonusGame() {
    if (isStart) return;
    isStart = true;
    SetClickable(btnBonusBack, false);
    SetClickable(btnBonusStart, false);
    StartCoroutine(StartGame());
}

void Bonus::Scroll(float dx) {
    if (imgBonus.empty()) return;
    for (auto& weak : imgBonus)
        if (engine::Image* img = weak.get())
            img->transform()->localPosition -= engine::Vec3{dx, 0, 0};
    engine::Image* first = imgBonus.front().get();
    if (!first) return;
    // The first picture's width is the spacing for the whole strip.
    const float width = engine::RectTransform::LocalRectOf(first->gameObject()).width;
    const std::size_t n = imgBonus.size();
    // Each picture that left goes behind its predecessor as it stands now,
    // so a run of pictures leaving in one frame lines up in order.
    for (std::size_t i = 0; i < n; ++i) {
        engine::Image* img = imgBonus[i].get();
        engine::Image* prev = imgBonus[i == 0 ? n - 1 : i - 1].get();
        // With ten pictures 100 wide standing at -480 to 420 and minx at -477, the first has left
        // and moves to 420 + 100 = 520. The first picture's predecessor is the last one, which
        // closes the ring.
        if (!img || !prev || img->transform()->localPosition->x > minx) continue;
        engine::Vec3 p = prev->transform()->localPosition;
        p.x += width;
        img->transform()->localPosition = p;
    }
}

engine::Coroutine Bonus::StartGame() {
    minx = StripLeft;
    float timer = 0;
    const float s = static_cast<float>(engine::Random::Range(200, 400));
    const float t = static_cast<float>(engine::Random::Range(7, 11));
    for (;;) {
        co_await nullptr;
        const float dt = engine::Time::deltaTime();
        timer += dt;
        // The last step runs before the end test, so ac can be asked for a value slightly above 1.
        // Without a curve the strip stands still but the turn still takes its full time.
        const float a = ac ? ac(timer / t) : 1.0f;
        // A curve value of 3 with s at 300 and a step of 0.02 s moves the strip 0.02 * 2 * 300 =
        // 12 units.
        Scroll(dt * (a - 1) * s);
        if (timer > t) break;
    }
    Check();
}

int Bonus::NearestPrize() const {
    engine::Image* pointer = check.get();
    if (!pointer) return -1;
    const engine::Vec3 at = pointer->transform()->position();
    int best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < imgBonus.size(); ++i) {
        engine::Image* img = imgBonus[i].get();
        // Missing pictures are skipped but keep their slot, so the index still matches prizes.
        if (!img) continue;
        const float d = engine::Vec3::Distance(img->transform()->position(), at);
        // Strictly nearer only: on a tie the earlier picture keeps the prize.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void Bonus::Check() {
    int i = NearestPrize();
    // The turn is already locked here, so it must be ended or the buttons would stay off.
    if (i < 0) {
        engine::Debug::LogError("Bonus: the reel has no pointer or no pictures");
        EndTurn();
        return;
    }
    Pay(i);
    ShowAward(imgBonus[static_cast<std::size_t>(i)].get());
}

void Bonus::Pay(int i) {
    PlayerManager* players = PlayerManager::Instance;
    // A picture without a prize entry returns here, so onPaid is not called for it; its award is
    // still shown.
    if (!players || i < 0 || i >= static_cast<int>(prizes.size())) return;
    const Prize prize = prizes[static_cast<std::size_t>(i)];
    if (prize.coins > 0) players->AddCoins(prize.coins);
    if (prize.tickets > 0) players->AddTickets(prize.tickets);
    // A prize is as good as coins: kept even if the game ends mid-award.
    engine::Storage::Prefs().Save();
    if (onPaid) onPaid(prize);
}

void Bonus::ShowAward(engine::Image* rct) {
    if (!rct) {
        EndTurn();
        return;
    }
    StartCoroutine(Award(engine::Weak<engine::Image>(rct)));
}

engine::Coroutine Bonus::Award(engine::Weak<engine::Image> rct) {
    engine::Image* prize = rct.get();
    engine::Image* pointer = check.get();
    if (!prize) {
        EndTurn();
        co_return;
    }
    if (pointer) pointer->gameObject()->SetActive(false);
    // Only the sibling order changes; Scroll and NearestPrize follow the order of imgBonus.
    prize->transform()->SetAsLastSibling();
    awarded_ = rct;
    // Taken before the first wait, so that EndTurn can put the picture back if the award is cut
    // short.
    home_ = prize->transform()->position();
    // Without a pointer the picture is enlarged where it stands.
    const engine::Vec3 target = pointer ? pointer->transform()->position() : home_;
    engine::Vec3 scale = engine::Vec3::one();
    float timer = 0;
    for (;;) {
        co_await nullptr;
        // The picture may be destroyed between frames, so the weak reference is resolved again
        // after each wait.
        prize = rct.get();
        if (!prize) break;
        timer += engine::Time::deltaTime();
        engine::Transform* tr = prize->transform();
        // The award has four phases: up to 0.5 s the picture travels to the pointer, up to 2 s its
        // scale follows ac2, until 4.5 s it is held, and then it returns home.
        if (timer < 0.5f) tr->SetPosition(engine::Vec3::Lerp(home_, target, 2 * timer));
        if (timer <= 2) {
            // An ac2 value of 0.8 gives a scale of 1.6; without a curve the scale stays 1.
            const float k = 2 * (ac2 ? ac2(timer * 0.5f) : 0.5f);
            scale = engine::Vec3(k, k, 1);
            tr->localScale = scale;
        }
        if (timer > 4.5f) {
            // The way back takes half a second: at 4.75 s w is 0.5, and from 5 s it is capped at
            // 1.
            const float w = std::min(1.0f, 2 * (timer - 4.5f));
            tr->SetPosition(engine::Vec3::Lerp(target, home_, w));
            scale = engine::Vec3::Lerp(scale, engine::Vec3::one(), w);
            tr->localScale = scale;
        }
        if (timer >= AwardSeconds) break;
    }
    EndTurn();
}

void Bonus::EndTurn() {
    // Exactly home and exactly 1, whatever the frame steps left behind.
    if (engine::Image* prize = awarded_.get()) {
        prize->transform()->SetPosition(home_);
        prize->transform()->localScale = engine::Vec3::one();
    }
    // Cleared so that ending a later turn before its award does not move this picture to an old
    // home_.
    awarded_ = {};
    isStart = false;
    if (engine::Image* pointer = check.get()) pointer->gameObject()->SetActive(true);
    SetClickable(btnBonusBack, true);
    SetClickable(btnBonusStart, true);
}

void Bonus::BackBonusGame() {
    if (isStart) return;
    engine::Image* pointer = check.get();
    engine::Transform* reel = pointer ? pointer->transform()->parent() : nullptr;
    if (reel) reel->gameObject()->SetActive(false);
}

void Bonus::OnDisable() {
    if (!isStart) return;
    // Stopped before EndTurn, so no coroutine moves the strip or picture after the reset. An award
    // cut short here was already paid in Check.
    StopAllCoroutines();
    EndTurn();
}
