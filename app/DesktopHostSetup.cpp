/*
 * Fills the configuration of the desktop host and works out which car and mode belong to a score.
 * The host gets its folders, titles and cards up front, while the run context goes in as a
 * callback, so car and mode are looked up when it is called and not when the host is built. That
 * lookup reads the active scene and the manager singletons; a manager that is absent leaves its
 * part of the answer empty.
 */
#ifdef CARRUN_HAVE_DESKTOP
#include "app/DesktopHostSetup.h"

#include <string>
#include <utility>

#include "content/models/PlayerCars.h"
#include "engine/core/SceneManager.h"
#include "foundation/CarManager.h"
#include "foundation/GameContext.h"
#include "foundation/MapManager.h"
#include "foundation/PlayerManager.h"
#include "foundation/SceneName.h"
#include "host/GameDownload.h"
#include "host/GameImp.h"
#include "host/NativeCall.h"
#include "platform/desktop/host/DesktopHost.h"
#include "screens/over/LeaderboardIds.h"

namespace app {

namespace {
// The switch has no default; a value outside the four modes falls through to an empty title, which
// is also what RunContext returns for a mode it cannot tell.
const char* ModeTitle(Map::Type t) {
    switch (t) {
        case Map::Type::One:
            return "One way";
        case Map::Type::Two:
            return "Two way";
        case Map::Type::Timer:
            return "Timer";
        case Map::Type::No:
            return "Free ride";
    }
    return "";
}

// Takes the strings by value and moves them in; any other field of the card keeps its default.
engine::HouseAdCard Card(std::string title, std::string text, std::string link) {
    engine::HouseAdCard c;
    c.title = std::move(title);
    c.text = std::move(text);
    c.link = std::move(link);
    return c;
}
}  // namespace

std::shared_ptr<platform::DesktopHost> MakeDesktopHost(const DataPaths& paths) {
    platform::DesktopHostConfig cfg;
    cfg.dataDir = paths.dataDir;
    cfg.stateDir = paths.stateDir;
    cfg.menuScene = GameImp::MenuScene;
    cfg.gameTitle = "carrun";
    cfg.storeDetailsAddress = NativeCall::storeDetailsAddress;
    cfg.leaderboardId = LeaderboardIds::Score;
    // The cards about this game link to its own package id, while those in builtInGames link to
    // other games.
    const std::string self = GameContext::PackageId;
    cfg.builtInCards = {
        Card("Eleven cars in the garage",
             "Coins from near passes buy every car. Paint it, then raise its top speed, brakes, "
             "boost and acceleration through four levels.",
             self),
        Card("Four ways to drive",
             "One way, two way with oncoming traffic, against the clock with time-bonus zones, "
             "or free driving with nothing to lose.",
             self),
        Card("Tip: pass close and fast",
             "Every car you pass at 80 km/h or more pays 5 points and 14 coins. The police join "
             "at 80 km/h: keep them behind you.",
             self),
        Card("Tip: save the boost",
             "The boost adds 20 km/h of top speed while the tank lasts. Hold Shift or the pad's "
             "X button for a burst past a slow lane.",
             self),
    };
    cfg.builtInGames = {
        Card("Tarnvale game B", "Another game from the makers of carrun: com.tarnvale.promob.",
             GameDownload::game1),
        Card("Tarnvale game A", "Another game from the makers of carrun: com.tarnvale.promoa.",
             GameDownload::game2),
        Card("Highway Hauler", "Another game from the makers of carrun: com.tarnvale.promoc.",
             GameDownload::game3),
    };
    cfg.achievements = {
        {LeaderboardIds::BestScoreAchievement, "Five and counting",
         "Reach a best score of 5 in a mode."},
    };
    cfg.runContext = [](long long score) { return RunContext(score); };
    return std::make_shared<platform::DesktopHost>(std::move(cfg));
}

std::pair<std::string, std::string> RunContext(long long score) {
    std::string car, mode;
    // On the menu the score sent is a stored best, not a run just driven: its
    // mode is the one holding that best, and the car that drove it is not
    // kept anywhere.
    if (engine::SceneManager::GetActiveScene().name() == SceneName::Garage) {
        if (PlayerManager* pm = PlayerManager::Instance) {
            const Player& p = pm->player;
            // The order settles ties, as the first equal best wins: with bests of 5, 9 and 9, a
            // score of 9 gives "Two way". A score equal to none of them leaves the mode empty.
            // Free ride has no entry, so it is never the answer on the menu.
            const std::pair<int, Map::Type> bests[] = {{p.Score0(), Map::Type::One},
                                                       {p.Score1(), Map::Type::Two},
                                                       {p.Score2(), Map::Type::Timer}};
            for (const auto& [best, type] : bests)
                if (best == score) {
                    mode = ModeTitle(type);
                    break;
                }
        }
        return {car, mode};
    }
    if (CarManager* cars = CarManager::Instance)
        if (cars->currentCar) {
            // The name the garage shows, or its number for a car without one.
            const auto& names = content::models::PlayerCarNames();
            // The id serves as a zero-based index into the names: with eleven names, id 10 takes
            // the last one and id 11 becomes "Car 12".
            const auto id = static_cast<std::size_t>(cars->currentCar->id);
            if (id < names.size())
                car = names[id];
            else
                car = "Car " + std::to_string(id + 1);
        }
    // Looked up apart from the car, so a run without a current map still reports its car.
    if (MapManager* maps = MapManager::Instance)
        if (maps->currentMap) mode = ModeTitle(maps->currentMap->type);
    return {car, mode};
}

}  // namespace app
#endif
