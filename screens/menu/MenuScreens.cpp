/*
 * Passes the reward handler's coin updates on to the garage and map presenters, if they exist.
 */
#include "screens/menu/MenuScreens.h"

#include <memory>

#include "host/GameImp.h"
#include "screens/garage/CarsViewPresenter.h"
#include "screens/map/MapViewPresenter.h"

// If a run left its RunScreens with the handler, the cast fails and this object replaces it.
void MenuScreens::Install() {
    if (!dynamic_cast<MenuScreens*>(&GameImp::Screens()))
        GameImp::SetScreens(std::make_shared<MenuScreens>());
}

void MenuScreens::UpdateGarageCoins() {
    if (CarsViewPresenter* garage = CarsViewPresenter::Instance.get()) garage->UpdateCoin();
}

void MenuScreens::UpdateMapCoins() {
    if (MapViewPresenter* map = MapViewPresenter::Instance.get()) map->UpdateCoins();
}
