#pragma once
#include <string>

/// The calls the bridge makes into the host application: its store, share
/// and game-service screens, reached by class and method name through the
/// installed host. GameManager calls these only when a host is there.
class NativeCall {
public:
    /// The host's game-service class (leaderboards, achievements).
    static constexpr const char* PlayGameManagerClass = "qn.qnsdk.PlayGameManager";
    /// The store app that opens "market://" addresses.
    static constexpr const char* StorePackage = "com.android.vending";
    static constexpr const char* MarketDetails = "market://details?id=";

    /// The title of a share and the first words of its text.
    static inline std::string shareTitle = "carrun";
    /// The store's web address for app details; "?id=" and the id follow.
    static inline std::string storeDetailsAddress = "https://play.google.com/store/apps/details";

    /// The store page of pName: through the store app when it is installed,
    /// else through the generic opener with the same address.
    static void OpenGooglePlay(const std::string& pName);
    /// True when the host can launch the app pName.
    static bool ChecakPacakge(const std::string& pName);
    static void RateGame();
    static void OpenDownload(const std::string& pName);
    static void ShareOther();
    /// The text a share carries.
    static std::string ShareText();
    static void submitScore(const std::string& lbItem, long long score);
    static void unlockAchievement(const std::string& amItem);
    static void ShowLeaderboardsRequested();
    static void ShowAchievementsRequested();
    /// Opens an address with the host's generic opener.
    static void OpenURL(const std::string& url);

    /// Back to the built-in settings (tests).
    static void ResetForTests();
};
