#pragma once
#include <functional>
#include <string>

#include "host/GameStateQn.h"
#include "host/HostPresence.h"

/// The static facade the screens call for rating, sharing, store pages,
/// leaderboards, achievements and game-state notifications. Every operation
/// first asks whether a host application is there (none in headless runs,
/// tests without one, or test mode) and otherwise runs its fallback:
/// continuations run at once and the host's screens are skipped.
class GameManager {
public:
    /// Test mode: the host is treated as absent (the flag HostPresence reads).
    static inline bool& bTestMode = HostPresence::testMode;
    static void SetTestMode(bool b) { bTestMode = b; }
    /// True when calls go to the fallbacks instead of a host.
    static bool HostAbsent() { return HostPresence::Absent(); }

    /// The game's own store page.
    static void RateGame();
    static void ShareOther();
    /// Store page of the app pName (a promoted game).
    static void OpenDownload(const std::string& pName);
    static void ShowLeaderboardsRequested();
    static void ShowAchievementsRequested();
    /// Without a host: the debug log line "submitScore:" and the score.
    static void submitScore(const std::string& lbItem, long long score);
    static void unlockAchievement(const std::string& amItem);
    /// Registers the game's own store package id.
    static void SetPackage(const std::string& pn);
    /// The registered package id; "test" until the boot object registers one.
    static const std::string& PackageName();
    static void SetGameState(GameStateQn gs);

    // Game-state notifications. Each records the state, logs its tag and then
    // runs the continuation exactly once: at once without a host, after the
    // interstitial with one.
    /// The menu is shown (no interstitial).
    static void GameStart();
    static void LoadGame(std::function<void()> action = {});
    static void GamePause(std::function<void()> action = {});
    static void GameOver(std::function<void()> action = {});
    static void BackMenu(std::function<void()> action = {});
    static void ExitGame(std::function<void()> action = {});
    static void MoreGame(std::function<void()> action = {});

    /// The privacy page (the consent dialog inside the EEA, with a host).
    static void OpenPrivateURL();

    /// Puts the whole bridge back to its first state (tests of a fresh process).
    static void ResetForTests();

private:
    static void Notify(GameStateQn state, const char* tag, std::function<void()> action,
                       bool noAdQnRequest);
};
