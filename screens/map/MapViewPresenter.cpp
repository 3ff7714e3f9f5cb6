/*
 * Decides what the map selection's events do to the current map, its lock, its mode and the
 * player's coins, then has the view show the result. The choice is kept in MapManager's currentMap
 * and in that map's type, not in this presenter, so it lasts beyond the screen. ShowScene and
 * ShowType fill their page from that state before or as they open it. LoadScene finally reads the
 * same state to start the run.
 */
#include "screens/map/MapViewPresenter.h"

#include <variant>

#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "foundation/MapManager.h"
#include "foundation/MusicName.h"
#include "foundation/PlayerManager.h"
#include "host/AdsManager.h"
#include "screens/garage/CarsViewPresenter.h"
#include "screens/popups/PopularizeViewPresenter.h"
#include "screens/popups/TipViewPresenter.h"
#include "session/GameMgr.h"
#include "session/SoundManager.h"

namespace {

// Without a player manager the screen shows 0 coins.
int Coins() {
    return PlayerManager::Instance ? PlayerManager::Instance->player.Coins() : 0;
}

/// Map i of the manager, or null for an index outside the list.
Map* MapAt(int i) {
    MapManager* maps = MapManager::Instance;
    // Negative indexes are refused before the cast below, which would turn -1 into a huge index.
    if (!maps || i < 0 || i >= static_cast<int>(maps->mapList.size())) return nullptr;
    // The pointer leads into mapList itself and may be kept as currentMap, so the list must not
    // move its elements while a choice is held.
    return &maps->mapList[static_cast<std::size_t>(i)];
}

Map* CurrentMap() {
    return MapManager::Instance ? MapManager::Instance->currentMap : nullptr;
}

void HidePromotion() {
    if (PopularizeViewPresenter* promo = PopularizeViewPresenter::Instance.get())
        promo->HidePanel();
}

}  // namespace

void MapViewPresenter::Tip(const char* text) {
    if (TipViewPresenter* tip = TipViewPresenter::Instance.get()) tip->UpdateTipMessage(text);
}

void MapViewPresenter::ShowPanel() {
    ViewPresenterMono::ShowPanel();
    UpdateCoins();
    if (GameMgr* mgr = GameMgr::Instance) mgr->police = false;
}

void MapViewPresenter::HidePanel() {
    ViewPresenterMono::HidePanel();
    HidePromotion();
}

// Each map's lock and price are written before the page is shown. Without a view only the coin
// update is attempted.
void MapViewPresenter::ShowScene() {
    UpdateCoins();
    MapView* view = ViewComponent.get();
    if (!view) return;
    if (MapManager* maps = MapManager::Instance) {
        for (std::size_t i = 0; i < maps->mapList.size(); ++i) {
            // This must stay a reference: the address is compared with currentMap below, and the
            // address of a copy would never match.
            const Map& map = maps->mapList[i];
            view->UpdateImgLocked(static_cast<int>(i), map.Locked());
            view->UpdateTextPrice(static_cast<int>(i), map.Price());
            // The scene is rebuilt after every run while the choice lives on:
            // the frame starts on the map that will be played.
            if (&map == maps->currentMap) view->SetMapBgPos(static_cast<int>(i));
        }
    }
    view->ShowImgScene();
}

void MapViewPresenter::ShowType() {
    MapView* view = ViewComponent.get();
    if (!view) return;
    if (PlayerManager* pm = PlayerManager::Instance) {
        view->UpdateTextScore(0, pm->player.Score0());
        view->UpdateTextScore(1, pm->player.Score1());
        view->UpdateTextScore(2, pm->player.Score2());
    }
    view->ShowImgType();
    // Likewise the mode frame starts on the mode the map keeps.
    if (Map* map = CurrentMap()) view->SetMapBg2Pos(static_cast<int>(map->type));
}

void MapViewPresenter::UpdateCoins() {
    if (MapView* view = ViewComponent.get()) view->UpdatePlayCoins(Coins());
}

// A missing or locked map leaves the current choice and the frame as they were.
void MapViewPresenter::SelectedMap(int i) {
    Map* map = MapAt(i);
    if (!map) {
        engine::Debug::LogError("MapViewPresenter: there is no map {}", i);
        return;
    }
    if (map->Locked()) {
        Tip("UnLocked");
        return;
    }
    // MapAt returned a map, so the manager is known to exist and needs no second test.
    MapManager::Instance->currentMap = map;
    if (MapView* view = ViewComponent.get()) view->SetMapBgPos(i);
}

void MapViewPresenter::UnLockedMap(int i) {
    Map* map = MapAt(i);
    if (!map) {
        engine::Debug::LogError("MapViewPresenter: there is no map {} to buy", i);
        return;
    }
    // A map bought already is not paid for twice.
    if (!map->Locked()) return;
    // Payment comes before the lock opens, so a refusal leaves both the lock and the current map
    // unchanged. A missing player manager ends in the same message.
    if (!PlayerManager::Instance || !PlayerManager::Instance->GetCoins(map->Price())) {
        Tip("NOT Enough Coins");
        return;
    }
    // Buying a map also chooses it, so the mode page and LoadScene work on the new map without a
    // separate selection.
    MapManager::Instance->currentMap = map;
    map->SetLocked(false);
    if (MapView* view = ViewComponent.get()) view->UpdateImgLocked(i, map->Locked());
    // Written last, so the text shows the coins left after the price was paid.
    UpdateCoins();
}

void MapViewPresenter::SelectedType(int i) {
    Map* map = CurrentMap();
    // The range is tested before the cast to Map::Type below, so 4 or -1 changes neither the frame
    // nor the mode.
    if (i < 0 || i > 3) return;
    if (MapView* view = ViewComponent.get()) view->SetMapBg2Pos(i);
    if (!map) return;
    map->type = static_cast<Map::Type>(i);
    if (map->type == Map::Type::One)
        if (GameMgr* mgr = GameMgr::Instance) mgr->police = true;
}

void MapViewPresenter::LoadScene() {
    Map* map = CurrentMap();
    if (!map) {
        engine::Debug::LogError("MapViewPresenter: no map is chosen, nothing to play");
        return;
    }
    // The mode may be one the map kept from an earlier visit. SelectedType has then not run since
    // ShowPanel cleared the police flag, so the flag is set again here just before the run.
    if (map->type == Map::Type::One)
        if (GameMgr* mgr = GameMgr::Instance) mgr->police = true;
    engine::SceneManager::LoadScene(map->SceneName());
}

void MapViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
    // Null when the payload holds no int; the events that need an index then do nothing.
    const int* index = std::get_if<int>(&o);
    switch (ve) {
        case ViewEvent::SelectedMap:
            if (index) SelectedMap(*index);
            break;
        case ViewEvent::Locked:
            if (index) UnLockedMap(*index);
            break;
        case ViewEvent::Next:
            ShowType();
            // The other game is advertised beside the mode choice.
            if (PopularizeViewPresenter* promo = PopularizeViewPresenter::Instance.get())
                promo->ShowPanel();
            break;
        case ViewEvent::SelectedType:
            if (index) SelectedType(*index);
            break;
        case ViewEvent::LoadScene:
            LoadScene();
            break;
        case ViewEvent::Back:
            HidePanel();
            if (CarsViewPresenter* garage = CarsViewPresenter::Instance.get()) garage->ShowPanel();
            break;
        case ViewEvent::FreeCoins:
            // No coins are written here: the reward handler refreshes them through
            // MenuScreens::UpdateMapCoins.
            AdsManager::ShowRewardAds();
            break;
        default:
            break;
    }
    // Placed after the switch, so events that no case handles click too.
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayAudio(MusicName::click);
}
