/*
 * Runs the garage screen's display and turns its button clicks into events for the presenter.
 * Clicks that only open or close the upgrade and bonus panels are handled here, and the calendar
 * button goes straight to the sign-in screen. The model on the display spot and the stats beside
 * it are separate: ShowCar replaces the model, UpdateInfo writes texts, bars and lock, and a
 * change of car needs both. HidePanel destroys the model, so ShowCar is needed again after
 * ShowPanel.
 */
#include "screens/garage/CarsView.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "foundation/GameContext.h"
#include "screens/framework/NumberFormat.h"
#include "screens/garage/CarsViewPresenter.h"
#include "screens/signin/SignInPresenter.h"

void CarsView::Awake() {
    // The base start-up fills the widget dictionaries, so the presenter is added to a view that
    // can already find its labels and panels.
    ViewMono::Awake();
    gameObject()->AddComponent<CarsViewPresenter>();
}

bool CarsView::HandButton(engine::GameObject* btn) {
    // With no subscriber every click stops here, including those that raise no event, such as
    // btnUp and btnBonus.
    if (ViewMono::HandButton(btn)) return true;
    const std::string& name = btn->name;
    if (name == btnBack) {
        Send(ViewEvent::Back);
    } else if (name == btnNext) {
        Send(ViewEvent::Next);
    } else if (name == btnPreCar) {
        Send(ViewEvent::PreCar);
    } else if (name == btnNextCar) {
        Send(ViewEvent::NextCar);
    } else if (name == btnBuyCar) {
        Send(ViewEvent::BuyCar);
    } else if (name == btnColor) {
        Send(ViewEvent::ShowColor);
    } else if (name == btnApplyColor) {
        Send(ViewEvent::ApplyColor);
    } else if (name == btnColorClose) {
        // The event goes out before the toggle, so the presenter's handler has run by the time
        // this call changes the colour panel.
        Send(ViewEvent::ColorRest);
        OnBtnShowColor();
    } else if (name == btnUp) {
        OnBtnShowUp();
    } else if (name == btnUpSpeed) {
        // The payloads 0 to 3 are the stat numbers fixed at ViewEvent::Upgrade; the order here
        // must match them.
        Send(ViewEvent::Upgrade, 0);
    } else if (name == btnUpBrake) {
        Send(ViewEvent::Upgrade, 1);
    } else if (name == btnUpFuel) {
        Send(ViewEvent::Upgrade, 2);
    } else if (name == btnUpAcc) {
        Send(ViewEvent::Upgrade, 3);
    } else if (name == btnBonus) {
        ShowBonus(true);
    } else if (name == btnBonusBack) {
        ShowBonus(false);
    } else if (name == btnBonusStart) {
        Send(ViewEvent::Bonus);
    } else if (name == btnGetFree) {
        Send(ViewEvent::FreeCoins);
    } else if (name == btnSet) {
        Send(ViewEvent::Set);
    } else if (name == btnRank) {
        Send(ViewEvent::Rank);
    } else if (name == btnLevel) {
        Send(ViewEvent::Level);
    } else if (name == btnRate) {
        Send(ViewEvent::Rate);
    } else if (name == btnShare) {
        Send(ViewEvent::Share);
    } else if (name == btnGame3) {
        Send(ViewEvent::Game3);
    } else if (name == btnDaily) {
        // Raises no event. In a scene without the calendar, Instance is empty and the click does
        // nothing.
        if (SignInPresenter* calendar = SignInPresenter::Instance.get()) calendar->ShowSign();
    } else {
        for (int i = 1; i <= ColorSwatches; ++i) {
            // Compares the whole name, so btnColor1 does not also catch btnColor10. The plain
            // btnColor was handled above.
            if (name != std::string(btnColor) + std::to_string(i)) continue;
            // The swatch's colour is the tint of its own picture.
            auto* image = btn->GetComponent<engine::Image>();
            // A swatch without a picture sends white.
            Send(ViewEvent::ChangeColor, image ? image->color : engine::Color::white());
            return true;
        }
    }
    // The answer is true on every path, even for a name that matched nothing, so it does not tell
    // a caller whether the click was used.
    return true;
}

void CarsView::SetCarDisplay(bool shown) {
    engine::Transform* spot = CarPos.get();
    if (spot && spot->gameObject()->activeSelf() != shown) spot->gameObject()->SetActive(shown);
}

void CarsView::ShowPanel() {
    ViewMono::ShowPanel();
    // Only the spot comes back; no model is created here.
    SetCarDisplay(true);
}

void CarsView::HidePanel() {
    DestroyCar();
    SetCarDisplay(false);
    ViewMono::HidePanel();
}

void CarsView::SetLock(bool locked) {
    if (engine::GameObject* lock = objLock.get()) lock->SetActive(locked);
}

void CarsView::ShowCar(int id) {
    // The old model goes before the id is checked, so an id without a model leaves the spot empty
    // and logs an error.
    DestroyCar();
    GameContext* boot = GameContext::gameContext.get();
    if (!boot || id < 0 || id >= static_cast<int>(boot->carModels.size()) ||
        !boot->carModels[static_cast<std::size_t>(id)]) {
        engine::Debug::LogError("CarsView: there is no car model {}", id);
        return;
    }
    engine::GameObject* car = engine::Instantiate(*boot->carModels[static_cast<std::size_t>(id)]);
    // A display piece: it must neither hear for the scene nor be pushed about.
    if (auto* listener = car->GetComponentInChildren<engine::AudioListener>(true))
        listener->SetEnabled(false);
    if (auto* body = car->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (engine::Transform* spot = CarPos.get()) car->transform()->SetParent(spot, false);
    // Scale and position are set after parenting because they are relative to the spot: the car
    // ends up at the spot's origin at scale one. Rotation is not set here.
    car->transform()->localScale = engine::Vec3::one();
    car->transform()->localPosition = engine::Vec3::zero();
    CurrCarObj = car;
}

void CarsView::DestroyCar() {
    if (engine::GameObject* car = CurrCarObj.get()) {
        // Out of sight at once: the object itself goes at the end of the frame.
        car->SetActive(false);
        engine::Destroy(car);
    }
    // The destroyed object lasts until the end of the frame, so the handle is cleared now; a
    // second call in the same frame then finds no car.
    CurrCarObj = {};
}

void CarsView::SetCost(const char* key, int coins) {
    // Zero stands for "no further level", so 500 prints 500 and 0 prints Max. A cost of zero
    // cannot be shown as a number.
    SetText(key, coins == 0 ? std::string(MaxText) : NumberFormat::Int(coins));
}

void CarsView::SetBar(const char* key, float fill) {
    if (engine::Image* bar = GetImage(key))
        bar->SetFillAmount(fill);
    else
        engine::Debug::LogError("{}: the garage has no bar '{}'", gameObject()->name, key);
}

void CarsView::UpdateInfo(const Car& car) {
    // The name label is optional. An id outside carNames leaves the previous text in place.
    if (engine::Text* label = carName.get())
        if (car.id >= 0 && car.id < static_cast<int>(carNames.size()))
            label->text = carNames[static_cast<std::size_t>(car.id)];
    SetText(txtCarCoin, NumberFormat::Int(car.price));
    SetText(txtMaxSpeed, NumberFormat::General(car.MaxSpeed()));
    SetText(txtMaxFuel, NumberFormat::General(car.Fuel()));
    SetText(txtBrake, NumberFormat::General(car.Brake()));
    SetText(txtAcc, NumberFormat::General(car.Acc()));
    SetCost(txtSpeedUpCoins, car.NextSpeedCoins());
    SetCost(txtBrakeUpCoins, car.NextBrakeCoins());
    SetCost(txtFuelUpCoins, car.NextFuelCoins());
    SetCost(txtAccUpCoins, car.NextAccCoins());
    // Each divisor is the stat value at which its bar is full: a top speed of 150 fills 150 / 200
    // = 0.75 of the bar. The bars show absolute values, so cars can be compared with each other.
    SetBar(imgSpeed, car.MaxSpeed() / 200);
    SetBar(imgBrake, car.Brake() / 20);
    SetBar(imgFuel, car.Fuel() / 10);
    SetBar(imgAcc, car.Acc() / 10);
    SetLock(car.locked);
}

void CarsView::UpdatePlayerCoin(int coin) {
    SetText(txtPlayerCoin, NumberFormat::Int(coin));
}

void CarsView::UpdatePlayerTickets(int tickets) {
    SetText(txtPlayerTickets, NumberFormat::Int(tickets));
}

bool CarsView::PanelShown(const char* key) const {
    engine::Image* panel = GetImage(key);
    // Reads the panel's own active flag, not whether a parent is hidden. A missing panel counts as
    // closed, so a toggle then tries to open it and SetPanel logs the error.
    return panel && panel->gameObject()->activeSelf();
}

void CarsView::SetPanel(const char* key, bool shown) {
    if (engine::Image* panel = GetImage(key))
        panel->gameObject()->SetActive(shown);
    else
        engine::Debug::LogError("{}: the garage has no panel '{}'", gameObject()->name, key);
}

void CarsView::MarkSwatch(const engine::Color& c) {
    engine::GameObject* mark = swatchMark.get();
    if (!mark) return;
    // Allows for small float differences, yet stays below one step of an 8-bit channel (1 / 255,
    // about 0.0039), so neighbouring colours remain distinct: 0.500 matches 0.501 but not 0.504.
    // Alpha is not compared.
    auto near = [](float a, float b) { return std::fabs(a - b) < 0.002f; };
    for (int i = 1; i <= ColorSwatches; ++i) {
        engine::Button* swatch = GetButton(std::string(btnColor) + std::to_string(i));
        auto* image = swatch ? swatch->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        const engine::Color& s = image->color;
        if (near(s.r, c.r) && near(s.g, c.g) && near(s.b, c.b)) {
            // The first matching swatch wins. The frame is moved before it is activated, so it
            // does not appear at its old place.
            mark->transform()->SetPosition(swatch->transform()->position());
            mark->SetActive(true);
            return;
        }
    }
    mark->SetActive(false);
}

void CarsView::OnBtnShowColor() {
    SetPanel(imgColor, !PanelShown(imgColor));
}

void CarsView::OnBtnShowUp() {
    if (!PanelShown(imgUp)) {
        SetPanel(imgUp, true);
        SetPanel(imgColor, false);
    } else {
        // Closing leaves the colour panel as it is; only opening forces it shut.
        SetPanel(imgUp, false);
    }
}

void CarsView::ShowBonus(bool isShow) {
    // Only the spot is switched off, not the model under it, so closing the bonus panel brings the
    // same car back without another ShowCar.
    SetCarDisplay(!isShow);
    SetPanel(imgBonus, isShow);
    // Back is hidden while the bonus panel is open, which leaves btnBonusBack as the button that
    // closes it.
    SetButtonActive(btnBack, !isShow);
}
