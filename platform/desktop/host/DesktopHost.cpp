/*
 * Answers the calls the game makes to its platform by class and method name, using windows drawn
 * by HostScreens, a local store and the desktop's clipboard and browser. The Call and Get methods
 * compare the names and hand over to the private methods below them; the game hears back through
 * Host::SendMessage or by reading a field later. Tick carries what takes time, the reward break
 * and the consent lookup. caps_ decides whether a reward may be offered and is charged only when a
 * break is finished.
 */
#include "platform/desktop/host/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/DateTime.h"
#include "engine/host/Host.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "platform/desktop/host/EeaRegion.h"
#include "platform/desktop/host/StorePages.h"

namespace platform {

using namespace engine;
using P = HostScreens::Palette;

namespace {
constexpr const char* kAds = "qn.qnsdk.AdsManager";
constexpr const char* kGames = "qn.qnsdk.PlayGameManager";
constexpr const char* kFirebase = "qn.qnsdk.firebase.FirebaseQn";
constexpr const char* kAdsId = "qn.qnsdk.ads.AdsId";
constexpr const char* kConsent = "com.admob.eu.consent.AdMobEUConsent";
// The handle NewObject gives out for the consent class. It must differ from 0, which stands for no
// object.
constexpr int kConsentObject = 1;
constexpr float WindowW = HostScreens::WindowW, WindowH = HostScreens::WindowH;

// A missing argument reads as empty, so a call with too few arguments reaches the checks of the
// method behind it instead of reading past the list.
std::string Arg(const HostInterface::Args& args, std::size_t i) {
    return i < args.size() ? args[i] : std::string();
}
}  // namespace

DesktopHost::DesktopHost(DesktopHostConfig config)
    : config_(std::move(config)),
      store_(config_.dataDir),
      caps_(store_, config_.coinBreaksPerDay, config_.continuesPerRun),
      analytics_(config_.stateDir) {
    // Until a score is submitted, ShowLeaderboard shows the configured board.
    lastBoard_ = config_.leaderboardId;
    // A region test passed in the config wins; the system's time zone and locale are asked only
    // without one.
    if (!config_.inEea)
        config_.inEea = [] {
            return EeaRegion::Decide(EeaRegion::SystemZone(), EeaRegion::SystemLocale());
        };
    // SDL reports success as 0, turned into true here.
    setClipboard = [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; };
    // This callback and the next hold this, so the host must stay at one address as long as
    // screens_ can call them.
    screens_.SetTick([this](double dt) { Tick(dt); });
    // Every driving scene loaded is a run of its own.
    screens_.SetSceneLoaded([this] {
        caps_.NewRun();
        if (screens_.modalName() == "HostRewardBreak") {
            // A break belongs to the scene it was opened in. Setting the time to zero keeps Tick
            // from paying it out in the new one.
            breakLeft_ = 0;
            screens_.CloseModal();
        }
    });
}

DesktopHost::~DesktopHost() = default;

// Decides which reward a break is for: coins in the menu, a continue elsewhere. With no world or
// scene loaded it counts as not in the menu.
bool DesktopHost::InMenu() const {
    World* w = World::Current();
    return w && w->activeScene() && w->activeScene()->name() == config_.menuScene;
}

// The first ten characters of an ISO time are the date, which is the key the daily coin limit is
// counted under.
std::string DesktopHost::Today() const {
    return DateTime::Now().ToIsoString().substr(0, 10);
}

const std::vector<HouseAdCard>& DesktopHost::Cards() const {
    const auto& inventory = HouseAds::Inventory();
    return inventory.empty() ? config_.builtInCards : inventory;
}

// --- calls by class and method ---

void DesktopHost::CallStatic(const std::string& cls, const std::string& method, const Args& args) {
    if (cls == kAds) {
        if (method == "displayBanner") {
            const auto& cards = Cards();
            if (cards.empty()) return;
            // nextCard_ is shared by banners, full cards and breaks, so they take turns through
            // one list: with three cards the counts 0, 1, 2, 3 give cards 0, 1, 2, 0.
            const HouseAdCard& c = cards[nextCard_++ % cards.size()];
            screens_.ShowBanner(c.title);
        } else if (method == "hideBanner") {
            screens_.HideBanner();
        } else if (method == "showInterstitialAd") {
            Interstitial(true);
        } else if (method == "showInterstitialAdOnly") {
            // With false no house card may be used, so this call is answered with NotAdmobFull
            // each time.
            Interstitial(false);
        } else if (method == "showRewardedVideoAd") {
            RewardBreak();
        } else if (method == "showAdsQn") {
            MoreGames();
        } else if (method == "showAdsExitQn") {
            ExitQuestion();
        } else if (method == "showConsentDialog") {
            ConsentDialog();
        } else if (method == "setScreenName") {
            analytics_.Write("screen", Arg(args, 0));
        } else if (method == "disableAnalysisAds") {
            analytics_.Write("ad_request", "interstitial_or_reward");
        } else {
            // An unknown name is logged and dropped, so the game goes on without the feature.
            Debug::LogWarning("desktop host: {}.{} is not offered", cls, method);
        }
        return;
    }
    if (cls == kGames) {
        if (method == "submitScore")
            SubmitScore(args);
        else if (method == "unlockAchievement")
            Unlock(args);
        else if (method == "showLeaderboard")
            ShowLeaderboard();
        else if (method == "showAchievements")
            ShowAchievements();
        else
            Debug::LogWarning("desktop host: {}.{} is not offered", cls, method);
        return;
    }
    if (cls == kFirebase) {
        if (method == "event")
            analytics_.Write("event", Arg(args, 0));
        else if (method == "eventScore")
            analytics_.Write("score", Arg(args, 0), Arg(args, 1));
        return;
    }
    Debug::LogWarning("desktop host: no class {}", cls);
}

bool DesktopHost::CallStaticBool(const std::string& cls, const std::string& method,
                                 const Args& args) {
    if (cls != kAds) return false;
    // Must stay the same test as in RewardBreak, or the game would offer a break that is then
    // refused.
    if (method == "hasRewardAds")
        return InMenu() ? caps_.CoinBreaksLeft(Today()) > 0 : caps_.ContinuesLeft() > 0;
    if (method == "hasInterstitialAds") return !Cards().empty();
    return false;
}

bool DesktopHost::GetStaticBool(const std::string& cls, const std::string& field) {
    if (cls != kConsent) return false;
    // The game has to wait for this to turn true before isLocationInEea means anything; Tick sets
    // the two together.
    if (field == "bConsentUpdated") return consentUpdated_;
    if (field == "isLocationInEea") return inEea_;
    return false;
}

std::string DesktopHost::GetStaticString(const std::string& cls, const std::string& field) {
    if (cls == kAdsId && field == "privacyPolicyUrl") return config_.privacyPolicyUrl;
    return {};
}

// Other classes get 0, and CallObject ignores calls on that.
int DesktopHost::NewObject(const std::string& cls) {
    return cls == kConsent ? kConsentObject : 0;
}

void DesktopHost::CallObject(int object, const std::string& method, const Args& args) {
    if (object != kConsentObject) return;
    // Only starts the count. Tick runs it down and fills in the answer.
    if (method == "checkConsentStatus") {
        // Answered a few frames later, as a real lookup would be.
        consentFrames_ = config_.consentLookupFrames;
        screens_.Root();
    } else if (method == "setConsentStatusP") {
        // The same two words are stored by the buttons of ConsentDialog, which shows them back to
        // the player, so keep both places alike.
        store_.SetConsent("personalised");
    } else if (method == "setConsentStatusNonP") {
        store_.SetConsent("non-personalised");
    }
}

// --- system services ---

bool DesktopHost::HasLaunchIntent(const std::string& package) {
    return StorePages::HasLauncher(package, StorePages::ApplicationDirs());
}

// A view intent opens a page and a send intent copies its text, as there is no share sheet here.
// Other actions return false without a tip.
bool DesktopHost::StartActivity(const HostIntent& intent) {
    if (intent.action == HostIntent::ACTION_VIEW) return OpenURL(intent.data);
    if (intent.action == HostIntent::ACTION_SEND) {
        // setClipboard may be empty, which counts as a clipboard that is not available.
        if (setClipboard && setClipboard(intent.text)) {
            screens_.Tip("Share text copied to the clipboard: paste it anywhere.");
            return true;
        }
        screens_.Tip("Nothing could be shared: the clipboard is not available.");
        return false;
    }
    return false;
}

bool DesktopHost::OpenURL(const std::string& url) {
    // Store addresses are turned into web ones first, so the check below judges the address that
    // will really be opened.
    std::string web = StorePages::WebAddress(url, config_.storeDetailsAddress);
    if (web.empty() || !Application::IsOpenableUrl(web)) {
        // The address comes from the caller, so the log takes at most 120 characters of it.
        Debug::LogWarning("desktop host: not opening '{}'", url.substr(0, 120));
        screens_.Tip("That page cannot be opened.");
        return false;
    }
    if (Application::OpenURL(web)) return true;
    // The address is shown so that the player can still open it by hand.
    screens_.Tip("No web browser could be started. The page is " + web);
    return false;
}

// --- ads ---

void DesktopHost::Interstitial(bool houseAdAllowed) {
    // Each call sends one answer, NotAdmobFull or AdmobFullOpened, so the game is told either way
    // whether a card came up.
    const double now = Time::realtimeSinceStartup();
    const auto& cards = Cards();
    // No ad network on a desktop: only house cards, and not too often.
    if (!houseAdAllowed || cards.empty() || now - lastCard_ < config_.interstitialGapSeconds ||
        screens_.modalOpen()) {
        Host::SendMessage("NotAdmobFull");
        return;
    }
    // Moved only when a card is shown, so refused calls do not lengthen the wait. With a gap of 60
    // seconds, a card at 100 blocks others until 160.
    lastCard_ = now;
    const HouseAdCard& card = cards[nextCard_++ % cards.size()];
    Transform* w = screens_.OpenModal("HostCard", card.title, {});
    Card(w, card, {0, -10}, {WindowW - 80, WindowH - 200}, 0);
    // Copied because the buttons run long after this call, when the card list may have changed.
    std::string link = card.link;
    // The primary action does the same as the button below; change both together.
    screens_.SetPrimary([this, link] {
        screens_.CloseModal();
        if (!link.empty()) OpenURL(std::string(StorePages::MarketDetails) + link);
    });
    HostScreens::MakeButton(w, "btnHostOpen", link.empty() ? "OK" : "Open its page", {0.5f, 0},
                            {0, 56}, {300, 64}, P::go, [this, link] {
                                screens_.CloseModal();
                                if (!link.empty())
                                    OpenURL(std::string(StorePages::MarketDetails) + link);
                            });
    Host::SendMessage("AdmobFullOpened");
}

// Draws picture, title and text of one card into a box. index only keeps the object names apart
// when a window holds several cards.
void DesktopHost::Card(Transform* parent, const HouseAdCard& card, Vec2 pos, Vec2 size, int index) {
    Image* box = HostScreens::Box(parent, "HostCardBody" + std::to_string(index), {0.5f, 0.5f}, pos,
                                  size, P::panel);
    Transform* b = box->transform();
    // The picture is a square limited by height or by 40% of the width: a 700 x 260 box gives
    // min(236, 280) = 236.
    const float pic = std::min(size.y - 24, size.x * 0.4f);
    Image* picture =
        HostScreens::Box(b, "imgCard", {0, 0.5f}, {12 + pic / 2, 0}, {pic, pic}, P::neutral);
    if (card.picture && card.picture->valid()) {
        // Named after the picture's address, so a card shown again finds its sprite already
        // registered.
        std::string name =
            "host/card/" + std::to_string(reinterpret_cast<std::uintptr_t>(card.picture.get()));
        if (!Resources::Has(name)) Resources::Register(name, card.picture);
        picture->sprite = name;
        picture->color = Color::white();
    } else {
        // Without a usable picture the square shows the first character of the title, or a
        // question mark when there is none.
        HostScreens::Label(picture->transform(), "txtCardInitial",
                           card.title.empty() ? "?" : card.title.substr(0, 1), {0.5f, 0.5f}, {0, 0},
                           {pic, pic}, static_cast<int>(pic * 0.5f), TextAnchor::MiddleCenter,
                           P::accent, true);
    }
    const float textW = size.x - pic - 48;
    // Positions are centres. In the 700 wide box the text is 416 wide around 468, so it runs from
    // 260 to 676 and leaves 24 at the right.
    const float textX = 24 + pic + textW / 2;
    HostScreens::Label(b, "txtCardTitle", card.title, {0, 1}, {textX, -34}, {textW, 50},
                       size.y > 200 ? 30 : 22, TextAnchor::MiddleLeft, P::text, true);
    HostScreens::Label(b, "txtCardText", card.text, {0, 0.5f}, {textX, -20}, {textW, size.y - 90},
                       size.y > 200 ? 24 : 18, TextAnchor::UpperLeft, P::dim);
}

// Opens the break and starts its clock; Tick counts it down and FinishBreak pays. The allowance is
// only checked here, not used up.
void DesktopHost::RewardBreak() {
    const bool forCoins = InMenu();
    const bool allowed = forCoins ? caps_.CoinBreaksLeft(Today()) > 0 : caps_.ContinuesLeft() > 0;
    if (!allowed) {
        screens_.Tip(forCoins
                         ? "No free coins left today: " + std::to_string(caps_.coinBreaksPerDay()) +
                               " breaks a day, more after midnight."
                         : "This run has had its continue. Start a new run to get another.");
        return;
    }
    // Kept from the start, so FinishBreak pays the reward that was promised without asking again
    // which scene is active.
    breakForCoins_ = forCoins;
    breakLeft_ = config_.rewardBreakSeconds;
    Transform* w = screens_.OpenModal(
        "HostRewardBreak", forCoins ? "A short break for 2000 coins" : "A short break to continue",
        [this] {
            // Skipped: the reward is forfeit.
            breakLeft_ = 0;
            screens_.Tip("Break skipped: no reward this time.");
        });
    const auto& cards = Cards();
    // The break runs without cards too; then only the countdown is shown.
    if (!cards.empty()) Card(w, cards[nextCard_++ % cards.size()], {0, 40}, {WindowW - 80, 260}, 0);
    Text* count =
        HostScreens::Label(w, "txtBreakCountdown", "", {0.5f, 0}, {0, 150}, {WindowW - 80, 50}, 28,
                           TextAnchor::MiddleCenter, P::accent, true);
    countdown_ = count;
    HostScreens::MakeButton(w, "btnBreakSkip", "Skip (no reward)", {0.5f, 0}, {0, 60}, {320, 64},
                            P::neutral, [this] { screens_.CloseByPlayer(); });
    // Fills the empty countdown label at once rather than on the next frame; a step of 0 takes
    // nothing off the time.
    Tick(0);
}

// Charging the allowance here means a skipped break costs nothing. The window is closed before
// AdmobReward goes out, so the game answers with the break already over.
void DesktopHost::FinishBreak() {
    breakLeft_ = 0;
    screens_.CloseModal();
    if (breakForCoins_)
        caps_.UseCoinBreak(Today());
    else
        caps_.UseContinue();
    analytics_.Write("reward", breakForCoins_ ? "coins" : "continue");
    Host::SendMessage("AdmobReward");
}

void DesktopHost::Tick(double dt) {
    if (breakLeft_ > 0) {
        // The window is gone or another has taken its place, so the break ends without a reward.
        if (screens_.modalName() != "HostRewardBreak") {
            breakLeft_ = 0;
        } else {
            breakLeft_ -= dt;
            if (breakLeft_ <= 0) {
                FinishBreak();
            } else if (Text* t = countdown_.get()) {
                // Rounded up, so 2.3 shows 3 and 0.2 shows 1. The label does not reach 0, as the
                // break is finished by then.
                int secs = static_cast<int>(std::ceil(breakLeft_));
                t->text =
                    "Reward in " + std::to_string(secs) + (secs == 1 ? " second" : " seconds");
            }
        }
    }
    // Counts calls, not seconds: a start value of 3 is answered on the third Tick. The configured
    // number must be at least 1, as a count of 0 means no lookup is running.
    if (consentFrames_ > 0 && --consentFrames_ == 0) {
        // The region is asked once per lookup, before consentUpdated_ tells the game it can be
        // read.
        inEea_ = config_.inEea();
        consentUpdated_ = true;
    }
}

// --- host screens ---

void DesktopHost::MoreGames() {
    const auto& inventory = HouseAds::Inventory();
    // Falls back to builtInGames, a different list from the one Cards uses.
    const auto& games = inventory.empty() ? config_.builtInGames : inventory;
    Transform* w = screens_.OpenModal("HostMoreGames", "More games", {});
    if (games.empty()) {
        HostScreens::Label(w, "txtNoGames", "No other games to show right now.", {0.5f, 0.5f},
                           {0, 0}, {WindowW - 80, 60}, 26);
        return;
    }
    // At most four rows, which share the height left under the title evenly.
    const std::size_t shown = std::min<std::size_t>(games.size(), 4);
    const float rowH = (WindowH - 130) / static_cast<float>(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        const HouseAdCard& g = games[i];
        // y is the middle of the row, counted from the window's centre upwards. If WindowH were
        // 600, two games would get rows of 235 with middles at 82.5 and -152.5.
        float y = (WindowH / 2 - 100) - rowH * (static_cast<float>(i) + 0.5f);
        Card(w, g, {-90, y}, {WindowW - 260, rowH - 12}, static_cast<int>(i));
        // Each button keeps its own copy, as games and g are not to be relied on after this call
        // returns.
        std::string link = g.link;
        HostScreens::MakeButton(w, "btnGame" + std::to_string(i), "Open", {0.5f, 0.5f},
                                {WindowW / 2 - 100, y}, {150, 56}, P::go, [this, link] {
                                    OpenURL(std::string(StorePages::MarketDetails) + link);
                                });
    }
    // The list cannot be empty here because of the return above. Unlike the single card, this
    // window is not closed before a page opens.
    std::string first = games[0].link;
    screens_.SetPrimary([this, first] { OpenURL(std::string(StorePages::MarketDetails) + first); });
}

void DesktopHost::ExitQuestion() {
    Transform* w = screens_.OpenModal("HostExit", "Leave " + config_.gameTitle + "?", {});
    HostScreens::Label(w, "txtExitText", "Your cars, coins and best scores are saved.",
                       {0.5f, 0.5f}, {0, 40}, {WindowW - 120, 60}, 26);
    HostScreens::MakeButton(w, "btnExitStay", "Keep playing", {0.5f, 0}, {-180, 80}, {300, 70},
                            P::go, [this] { screens_.CloseModal(); });
    HostScreens::MakeButton(w, "btnExitLeave", "Leave", {0.5f, 0}, {180, 80}, {300, 70}, P::stop,
                            [] { Application::Quit(); });
    // The primary action leaves the game, as the Leave button does; staying takes the other
    // button.
    screens_.SetPrimary([] { Application::Quit(); });
}

void DesktopHost::ConsentDialog() {
    Transform* w = screens_.OpenModal("HostConsent", "Ads and your data", {});
    // Read once while the window is built. Both choices close it, so the text does not have to
    // follow a change.
    std::string answer = store_.consent().empty()
                             ? "You have not chosen yet."
                             : "Your choice now: " + store_.consent() + " ads.";
    HostScreens::Label(w, "txtConsentText",
                       "On this computer every ad is one of the game's own cards, picked from the "
                       "game alone whichever you choose. " +
                           answer,
                       {0.5f, 0.5f}, {0, 70}, {WindowW - 120, 120}, 24);
    HostScreens::MakeButton(w, "btnConsentP", "Personalised", {0.5f, 0}, {-300, 80}, {260, 64},
                            P::go, [this] {
                                store_.SetConsent("personalised");
                                screens_.CloseModal();
                            });
    HostScreens::MakeButton(w, "btnConsentNonP", "Non-personalised", {0.5f, 0}, {0, 80}, {260, 64},
                            P::neutral, [this] {
                                store_.SetConsent("non-personalised");
                                screens_.CloseModal();
                            });
    // Leaves the window open, so the player can read the page and still choose afterwards.
    HostScreens::MakeButton(w, "btnConsentPrivacy", "Privacy page", {0.5f, 0}, {300, 80}, {260, 64},
                            P::neutral, [this] { OpenURL(config_.privacyPolicyUrl); });
}

void DesktopHost::SubmitScore(const Args& args) {
    const std::string id = Arg(args, 0);
    const std::string text = Arg(args, 1);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would
    // refuse a good score.
    errno = 0;
    long long score = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be a number: "12a" stops at the a and is refused. Empty text needs its
    // own test, since strtoll leaves end at the closing zero there as well.
    if (id.empty() || text.empty() || *end != '\0' || errno == ERANGE) {
        Debug::LogWarning("desktop host: score '{}' for '{}' is not a number", text.substr(0, 40),
                          id.substr(0, 40));
        return;
    }
    if (score <= 0) return;  // nothing scored, or a mode without scores
    LeaderboardEntry e;
    e.score = score;
    e.date = DateTime::Now().ToIsoString();
    // Optional: without it car and mode stay as the entry starts them. The pair has to come in the
    // order car, mode.
    if (config_.runContext) std::tie(e.car, e.mode) = config_.runContext(score);
    store_.AddScore(id, e);
    // Set only for a stored score, so ShowLeaderboard opens the board last played on and not one
    // from a refused call.
    lastBoard_ = id;
}

void DesktopHost::Unlock(const Args& args) {
    const std::string id = Arg(args, 0);
    if (id.empty()) return;
    // The tip depends on the store's answer, so the achievement is announced only when Unlock
    // returns true.
    if (store_.Unlock(id, DateTime::Now().ToIsoString())) {
        // The id serves as the name when the config does not list the achievement.
        std::string name = id;
        for (const auto& a : config_.achievements)
            if (a.id == id) name = a.name;
        screens_.Tip("Achievement unlocked: " + name);
    }
}

void DesktopHost::ShowLeaderboard() {
    Transform* w = screens_.OpenModal("HostLeaderboard", "Best runs on this computer", {});
    std::vector<LeaderboardEntry> board = store_.Leaderboard(lastBoard_);
    if (board.empty()) {
        HostScreens::Label(w, "txtNoScores", "No scores yet: drive a run first.", {0.5f, 0.5f},
                           {0, 0}, {WindowW - 80, 60}, 26);
        return;
    }
    const float top = WindowH / 2 - 110, rowH = 40;
    // i gives both the height and the object names. Row 0 is the heading, so row 3 lies 120 below
    // it.
    auto row = [&](int i, const std::string& rank, const std::string& score, const std::string& car,
                   const std::string& mode, const std::string& date, Color color, bool bold) {
        float y = top - rowH * static_cast<float>(i);
        std::string n = std::to_string(i);
        HostScreens::Label(w, "txtRank" + n, rank, {0.5f, 0.5f}, {-400, y}, {60, rowH}, 22,
                           TextAnchor::MiddleLeft, color, bold);
        HostScreens::Label(w, "txtScore" + n, score, {0.5f, 0.5f}, {-290, y}, {140, rowH}, 22,
                           TextAnchor::MiddleRight, color, bold);
        HostScreens::Label(w, "txtCar" + n, car, {0.5f, 0.5f}, {-100, y}, {200, rowH}, 22,
                           TextAnchor::MiddleLeft, color, bold);
        HostScreens::Label(w, "txtMode" + n, mode, {0.5f, 0.5f}, {90, y}, {160, rowH}, 22,
                           TextAnchor::MiddleLeft, color, bold);
        HostScreens::Label(w, "txtDate" + n, date, {0.5f, 0.5f}, {310, y}, {260, rowH}, 22,
                           TextAnchor::MiddleLeft, color, bold);
    };
    row(0, "#", "Score", "Car", "Mode", "Date", P::dim, true);
    for (std::size_t i = 0; i < board.size(); ++i) {
        const LeaderboardEntry& e = board[i];
        // An ISO time has the date in its first ten characters and hours and minutes from position
        // 11, after the T. Anything too short for that is shown as it is.
        std::string date =
            e.date.size() >= 16 ? e.date.substr(0, 10) + " " + e.date.substr(11, 5) : e.date;
        // Rank and highlight follow the order the store returns, with nothing sorted here: entry 0
        // goes to row 1 in the accent colour.
        row(static_cast<int>(i) + 1, std::to_string(i + 1), std::to_string(e.score), e.car, e.mode,
            date, i == 0 ? P::accent : P::text, false);
    }
}

void DesktopHost::ShowAchievements() {
    Transform* w = screens_.OpenModal("HostAchievements", "Achievements", {});
    // A copy, because ids missing from the config are added to it below.
    std::vector<AchievementInfo> all = config_.achievements;
    // Ids the game unlocked that the host has no text for still show.
    for (const auto& u : store_.achievements()) {
        bool known = false;
        for (const auto& a : all)
            known = known || a.id == u.id;
        // The id stands in for the name and the description stays empty.
        if (!known) all.push_back({u.id, u.id, ""});
    }
    const float top = WindowH / 2 - 130, rowH = 86;
    // Four rows are drawn. The configured achievements come first, so added ids take only the
    // places those leave.
    for (std::size_t i = 0; i < all.size() && i < 4; ++i) {
        const AchievementInfo& a = all[i];
        // Stays empty when the store has no such id; the name's colour and the Locked label both
        // depend on that.
        std::string date;
        for (const auto& u : store_.achievements())
            if (u.id == a.id) date = u.date;
        float y = top - rowH * static_cast<float>(i);
        std::string n = std::to_string(i);
        Image* box = HostScreens::Box(w, "Achievement" + n, {0.5f, 0.5f}, {0, y},
                                      {WindowW - 80, rowH - 10}, P::panel);
        Transform* b = box->transform();
        // The middle at 330 and a width of 620 put the left edge 20 inside the box, the same as
        // for the description below.
        HostScreens::Label(b, "txtAchName", a.name, {0, 0.5f}, {330, 16}, {620, 36}, 24,
                           TextAnchor::MiddleLeft, date.empty() ? P::dim : P::accent, true);
        HostScreens::Label(b, "txtAchText", a.description, {0, 0.5f}, {330, -18}, {620, 32}, 19,
                           TextAnchor::MiddleLeft, P::dim);
        // Placed from the right edge: the middle at -150 and a width of 280 leave a margin of 10.
        HostScreens::Label(
            b, "txtAchDate", date.empty() ? "Locked" : "Unlocked " + date.substr(0, 10), {1, 0.5f},
            {-150, 0}, {280, 40}, 20, TextAnchor::MiddleRight, date.empty() ? P::dim : P::go, true);
    }
}

}  // namespace platform
