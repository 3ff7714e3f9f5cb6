#include "screens/garage/CarsViewPresenter.h"

#include <algorithm>
#include <variant>

#include "engine/audio/AudioSource.h"
#include "engine/storage/Storage.h"
#include "foundation/CarManager.h"
#include "foundation/MusicName.h"
#include "foundation/PlayerManager.h"
#include "host/AdsManager.h"
#include "host/GameDownload.h"
#include "host/GameManager.h"
#include "screens/bonus/Bonus.h"
#include "screens/map/MapViewPresenter.h"
#include "screens/menu/MenuActions.h"
#include "screens/menu/MenuViewPresenter.h"
#include "screens/over/LeaderboardIds.h"
#include "screens/pause/SetViewPresenter.h"
#include "screens/popups/TipViewPresenter.h"
#include "screens/signin/SignInPresenter.h"
#include "session/GameMgr.h"
#include "session/SoundManager.h"

namespace {

constexpr const char* kDiffuse = "_DiffuseColor";

Car* Current() {
    return CarManager::Instance ? CarManager::Instance->currentCar : nullptr;
}

// The garage's two ways out. They open the menu (MenuViewPresenter::Instance
// ->ShowPanel()) and the map selection (MapViewPresenter::Instance
// ->ShowPanel(), then ->ShowScene()) once those screens are part of the game.
void OpenMenuScreen() {
    if (MenuViewPresenter* menu = MenuViewPresenter::Instance.get()) menu->ShowPanel();
}

void OpenMapScreen() {
    if (MapViewPresenter* map = MapViewPresenter::Instance.get()) {
        map->ShowPanel();
        map->ShowScene();
    }
}

}  // namespace

void CarsViewPresenter::Tip(const char* text) {
    if (TipViewPresenter* tip = TipViewPresenter::Instance.get()) tip->UpdateTipMessage(text);
}

void CarsViewPresenter::InitPanel() {
    ViewPresenterMono::InitPanel();
    // Whichever garage is live when the claim pays shows it.
    SignInPresenter::rewardPaid = [] {
        if (CarsViewPresenter* garage = Instance.get()) {
            garage->UpdateCoin();
            garage->UpdateTickets();
        }
    };
}

void CarsViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
    switch (ve) {
        case ViewEvent::Back:
            HidePanel();
            OpenMenuScreen();
            break;
        case ViewEvent::Next:
            // A car that was never bought stays in the showroom.
            if (Car* car = Current(); car && car->locked)
                Tip("Locked");
            else
                OpenMapScreen();
            break;
        case ViewEvent::PreCar:
            ShowPreCar();
            break;
        case ViewEvent::NextCar:
            ShowNextCar();
            break;
        case ViewEvent::BuyCar:
            BuyCar();
            break;
        case ViewEvent::ShowColor:
            ShowColorPanel();
            break;
        case ViewEvent::ChangeColor:
            // A preview only: nothing is stored until the paint is paid for.
            if (const engine::Color* c = std::get_if<engine::Color>(&o)) {
                PaintBody(*c);
                if (CarManager::Instance) CarManager::Instance->currentColor = *c;
                if (CarsView* view = ViewComponent.get()) view->MarkSwatch(*c);
            }
            break;
        case ViewEvent::ColorRest:
            ShowCarColor();
            break;
        case ViewEvent::ApplyColor:
            ApplyColor();
            break;
        case ViewEvent::Upgrade:
            if (const int* i = std::get_if<int>(&o)) Upgrade(*i);
            break;
        case ViewEvent::Bonus:
            BonusStart();
            break;
        case ViewEvent::Game3:
            // The garage promotes the same game as the menu's first slot.
            GameManager::OpenDownload(GameDownload::game1);
            break;
        default:
            HandleMenuAction(ve);
            break;
    }
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayAudio(MusicName::click);
}

void CarsViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    if (GameMgr* mgr = GameMgr::Instance) mgr->SetGameState(GameState::CARSSELECT);
    ShowCurrCar();
    UpdateCoin();
    UpdateTickets();
    if (SoundManager* sounds = SoundManager::Instance) {
        engine::AudioSource* music = sounds->musicAudioCSource.get();
        if (!music || !music->isPlaying()) sounds->PlayBGM(GarageMusic);
    }
    if (GameMgr* mgr = GameMgr::Instance) mgr->menuBack = true;
    // The sign-in calendar greets the player once per visit of the menu scene
    // when a reward is due.
    if (!signInOffered_) {
        signInOffered_ = true;
        if (SignInPresenter* signIn = SignInPresenter::Instance.get()) signIn->ShowIfDue();
    }
}

void CarsViewPresenter::ShowCurrCar() {
    Car* car = Current();
    if (!car) return;
    ShowCar(car->id, *car);
    CarManager::Instance->currentColor = car->color;
}

void CarsViewPresenter::ShowPreCar() {
    CarManager* cars = CarManager::Instance;
    if (!cars || !cars->GetPreCar()) return;
    ShowCar(cars->currentCar->id, *cars->currentCar);
    cars->currentColor = cars->currentCar->color;
}

void CarsViewPresenter::ShowNextCar() {
    CarManager* cars = CarManager::Instance;
    if (!cars || !cars->GetNextCar()) return;
    ShowCar(cars->currentCar->id, *cars->currentCar);
    cars->currentColor = cars->currentCar->color;
}

void CarsViewPresenter::ShowCar(int id, const Car& carInfo) {
    CarsView* view = ViewComponent.get();
    if (!view) return;
    view->ShowCar(id);
    playShare = {};
    if (engine::GameObject* model = view->CurrCarObj.get()) {
        PlayShare* share = model->GetComponent<PlayShare>();
        // A model built without one still gets its body paint found.
        if (!share) share = model->AddComponent<PlayShare>();
        playShare = share;
    }
    ShowCarColor();
    view->UpdateInfo(carInfo);
}

void CarsViewPresenter::PaintBody(const engine::Color& c) {
    if (PlayShare* share = playShare.get())
        if (share->bodyMaterial) share->bodyMaterial->SetColor(kDiffuse, c);
}

void CarsViewPresenter::ShowCarColor() {
    Car* car = Current();
    if (!car) return;
    PaintBody(car->color);
    CarManager::Instance->currentColor = car->color;
    if (CarsView* view = ViewComponent.get()) view->MarkSwatch(car->color);
}

void CarsViewPresenter::UpdateCoin() {
    CarsView* view = ViewComponent.get();
    if (view && PlayerManager::Instance)
        view->UpdatePlayerCoin(PlayerManager::Instance->player.Coins());
}

void CarsViewPresenter::UpdateTickets() {
    CarsView* view = ViewComponent.get();
    if (view && PlayerManager::Instance)
        view->UpdatePlayerTickets(PlayerManager::Instance->player.Tickets());
}

void CarsViewPresenter::UpdateCurrLock() {
    CarsView* view = ViewComponent.get();
    if (Car* car = Current(); view && car) view->SetLock(car->locked);
}

void CarsViewPresenter::BuyCar() {
    Car* car = Current();
    PlayerManager* pm = PlayerManager::Instance;
    if (!car || !pm) return;
    // Unlock and pay in one go: the check and the charge cannot disagree.
    if (!pm->GetCoins(car->price)) {
        Tip("NOT Enough Coins");
        return;
    }
    car->SetLocked(false);
    UpdateCurrLock();
    UpdateCoin();
    Tip("Unlock Success");
}

void CarsViewPresenter::ShowColorPanel() {
    Car* car = Current();
    if (!car) return;
    if (car->locked) {
        Tip("Locked");
        return;
    }
    if (CarsView* view = ViewComponent.get()) view->OnBtnShowColor();
}

void CarsViewPresenter::ApplyColor() {
    CarManager* cars = CarManager::Instance;
    PlayerManager* pm = PlayerManager::Instance;
    if (!cars || !cars->currentCar || !pm) return;
    if (!pm->GetCoins(ColorPrice)) {
        Tip("NOT Enough Coins");
        return;
    }
    Car& car = *cars->currentCar;
    const engine::Color c = cars->currentColor;
    engine::FileStore& store = engine::Storage::Files();
    store.SetColor(car.name, {c.r, c.g, c.b, c.a});
    // The coins are already saved; the paint they bought must be too.
    store.Flush();
    UpdateCoin();
    car.color = c;
    Tip("Success");
    if (CarsView* view = ViewComponent.get()) view->OnBtnShowColor();
}

void CarsViewPresenter::Upgrade(int i) {
    CarManager* cars = CarManager::Instance;
    if (!cars || !cars->currentCar) return;
    const CarManager::UpgradeResult result = cars->Upgrade(*cars->currentCar, i);
    if (result == CarManager::UpgradeResult::None) return;
    if (result == CarManager::UpgradeResult::Success) {
        // A paid level is kept even if the process ends before the next save.
        engine::Storage::Files().Flush();
        if (CarsView* view = ViewComponent.get()) view->UpdateInfo(*cars->currentCar);
        UpdateCoin();
    }
    Tip(CarManager::TipText(result));
}

void CarsViewPresenter::BonusStart() {
    CarsView* view = ViewComponent.get();
    Bonus* reel = view ? view->bonus.get() : nullptr;
    if (!reel) return;
    // The prize is paid when the reel stops: the counters show it at once.
    engine::Weak<CarsViewPresenter> self(this);
    reel->onPaid = [self](const Bonus::Prize&) {
        if (CarsViewPresenter* garage = self.get()) {
            garage->UpdateCoin();
            garage->UpdateTickets();
        }
    };
    // The reel takes the ticket itself, and none while a spin still runs.
    if (reel->StartWithTicket()) UpdateTickets();
}
