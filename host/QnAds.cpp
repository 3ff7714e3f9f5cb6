/*
 * Draws promoted games from the shared list in AdsWL::gameWLManager and opens the one that is
 * tapped. Start loads the list from the cache file, then asks for a fresh one and prepares the
 * scaled placeholder and close pictures; OnGUI relies on those pictures and on the scale factors.
 * A draw reloads textures when bUpdateImageToBtn is set, runs the full-screen ad, then lays icons
 * from left to right by moving startx. Taps on both kinds end in OpenGame, which checks the target
 * before passing it on.
 */
#include "host/QnAds.h"

#include "engine/device/Application.h"
#include "engine/device/PackageId.h"
#include "engine/device/Screen.h"
#include "engine/host/Host.h"
#include "engine/host/HouseAds.h"
#include "engine/image/TextureScale.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Gui.h"
#include "host/FileManager.h"
#include "host/GameInterface.h"
#include "host/GameQn.h"
#include "host/NativeCall.h"
#include "host/Printable.h"

namespace {
// The scaled copies are registered under these names, and drawing finds them by name.
constexpr const char* kIconName = "QnAds/gameImgTmp";
constexpr const char* kCloseName = "QnAds/gameCloseTmp";

// A copy of a scene picture scaled to w x h, drawn under name.
std::shared_ptr<engine::Texture> ScaledCopy(const engine::TexturePtr& src, const char* name,
                                            float w, float h) {
    // Copying first leaves the scene's own picture at its size; a null source yields a blank
    // texture, so the result is not null.
    auto t = src ? std::make_shared<engine::Texture>(*src) : std::make_shared<engine::Texture>();
    t->name = name;
    engine::TextureScale::Bilinear(*t, static_cast<int>(w), static_cast<int>(h));
    engine::Resources::Register(name, engine::TexturePtr(t));
    return t;
}

bool StartsWithHttp(const std::string& s) {
    return s.rfind("http", 0) == 0;
}

// The catalogue's setting of a game state's place: the run's three states
// share one, the menu and the exit screen have theirs, and any other state
// takes the store's.
template <class T>
const T& ByPlace(GameStateQn state, const T& play, const T& exit, const T& menu, const T& store) {
    switch (state) {
        case GameStateQn::PAUSE:
        case GameStateQn::GAMEPLAY:
        case GameStateQn::GAMEOVER:
            return play;
        case GameStateQn::EXIT:
            return exit;
        case GameStateQn::MENU:
            return menu;
        default:
            return store;
    }
}
}  // namespace

void QnAds::CheckQn() {
    if (GameQn::packageName == "test") engine::Debug::LogError("Package Name Not Set");
    if (!GameInterface::gameInterface) engine::Debug::LogError("GameInterface Not Set");
}

void QnAds::Start() {
    CheckQn();
    // Layouts are designed 800 wide: a 1600-pixel screen gives 2, so the 60-pixel icon becomes
    // 120.
    xScale = static_cast<float>(engine::Screen::width()) / 800.0f;
    yScale = static_cast<float>(engine::Screen::height()) / 480.0f;
    yScale = xScale;  // one uniform factor
    qnAds = this;

    // The cached list first, so the ads show before the service answers.
    std::string cache = FileManager::CachePath();
    std::optional<std::string> text = cache.empty() ? std::nullopt : FileManager::ReadFile(cache);
    if (!text)
        engine::Debug::Log("no cached cross-promotion list");
    else if (adsWL.ParseWeaponsXml(*text))
        AdsWL::gameWLManager.loadTextures();
    else
        engine::Debug::LogWarning("cached cross-promotion list is damaged: ignored");

    adsWL.getAds();

    gameImgTmp = ScaledCopy(gameImg, kIconName, 60 * xScale, 60 * yScale);
    gameCloseTmp = ScaledCopy(gameClose, kCloseName, 45 * xScale, 46 * yScale);
}

void QnAds::OnDestroy() {
    // If another overlay has started since, qnAds points to that one and must stay set.
    if (qnAds.get() == this) qnAds.reset();
}

engine::Vec2 QnAds::PositionFor(GameStateQn state) {
    const GameWLManager& m = AdsWL::gameWLManager;
    return ByPlace(state, m.playShowPos, m.exitShowPos, m.menuShowPos, m.storeShowPos);
}

bool QnAds::ShownIn(const GameWL& gw, GameStateQn state) {
    return ByPlace(state, gw.bPlayShow, gw.bExitShow, gw.bMenuShow, gw.bStoreShow);
}

engine::Rect QnAds::FullRect(int w, int h) {
    int W = engine::Screen::width(), H = engine::Screen::height();
    return {static_cast<float>(W - w) / 2, static_cast<float>(H - h) / 2, static_cast<float>(w),
            static_cast<float>(h)};
}

// On an 800 x 480 screen a 400 x 300 picture sits at 200, 90; a 45-wide button then starts at 200
// + 355 = 555, in the picture's top right corner.
engine::Rect QnAds::CloseRect(int w, int h, int cw, int ch) {
    engine::Rect full = FullRect(w, h);
    return {full.x + static_cast<float>(w - cw), full.y, static_cast<float>(cw),
            static_cast<float>(ch)};
}

// Sets name along with the returned picture, because callers measure the picture but draw it by
// name. An entry without a valid texture falls back to the scaled placeholder, which is null until
// Start has run.
const engine::Texture* QnAds::PictureOf(const GameWL& gw, std::string& name) const {
    if (gw.texture && gw.texture->valid()) {
        name = gw.textureName;
        return gw.texture.get();
    }
    name = kIconName;
    return gameImgTmp.get();
}

void QnAds::OnGUI() {
    // Textures are loaded before this draw measures them, and clearing the flag keeps the next
    // draw from loading them again.
    if (AdsWL::bUpdateImageToBtn) {
        AdsWL::gameWLManager.loadTextures();
        AdsWL::bUpdateImageToBtn = false;
    }
    // A host screen (a reward break, the exit question) is over the game.
    if (engine::Host::Current().ScreenUp()) return;
    GameStateQn state = GameQn::gameState;
    engine::Vec2 pos = PositionFor(state);
    startx = pos.x * xScale;
    starty = pos.y * yScale;
    space = 5 * xScale;
    // A copy: opening a game may run code that changes the list.
    const std::vector<std::shared_ptr<GameWL>> entries = AdsWL::gameWLManager.gameWLS;

    // The full-screen ad is handled before the icons so that it takes the
    // taps over its whole picture, and it is drawn above them.
    int depth = engine::Gui::depth();
    engine::Gui::SetDepth(depth - 1);
    for (const auto& gw : entries) {
        // Type 1 is the full-screen kind. During GAMEPLAY it is skipped without touching
        // bShowFullAds, so an ad that was up comes back when the state changes.
        if (gw->adtype != 1 || state == GameStateQn::GAMEPLAY || !gw->texture) continue;
        float now = engine::Time::time();
        // A preShowTime of 0 means nothing has been shown yet, so the first showing need not wait.
        // With a showinterval of 60 and a close at 100, the next may start once the time passes
        // 160, provided hasShowCount is still below showcount.
        bool mayStart = bSwitchPage && (preShowTime == 0 || now - preShowTime > gw->showinterval);
        if (mayStart && gw->hasShowCount < gw->showcount) {
            bSwitchPage = false;
            bShowFullAds = true;
            preShowTime = now;
            ++gw->hasShowCount;
            engine::Debug::Log("full-screen ad {}", Printable(gw->name, 80));
        }
        if (bShowFullAds) ShowAdsFullads(*gw);
    }
    engine::Gui::SetDepth(depth);

    for (const auto& gw : entries)
        if (gw->adtype == 0 && ShownIn(*gw, state)) ShowAdsBtn(*gw);
}

void QnAds::ShowAdsBtn(GameWL& gw) {
    std::string name;
    const engine::Texture* pic = PictureOf(gw, name);
    if (!pic) return;
    engine::Rect r{startx, starty, static_cast<float>(pic->width), static_cast<float>(pic->height)};
    if (engine::Gui::Button(r, "", engine::GuiStyle::None)) OpenGame(gw);
    engine::Gui::DrawTexture(r, name);
    // From startx 20 at scale 1, a 60-wide icon and the gap of 5 put the next one at 85.
    startx += static_cast<float>(pic->width) + space;
}

void QnAds::ShowAdsFullads(GameWL& gw) {
    std::string name;
    const engine::Texture* pic = PictureOf(gw, name);
    if (!pic) return;
    int cw = gameCloseTmp ? gameCloseTmp->width : 0;
    int ch = gameCloseTmp ? gameCloseTmp->height : 0;
    engine::Rect full = FullRect(pic->width, pic->height);
    engine::Rect close = CloseRect(pic->width, pic->height, cw, ch);
    // The close rectangle overlaps the picture, so it is tested first; otherwise a tap on it would
    // open the game. Closing restarts the interval and lets a new showing begin, while opening the
    // game leaves the ad up.
    if (engine::Gui::Button(close, "", engine::GuiStyle::None)) {
        preShowTime = engine::Time::time();
        bShowFullAds = false;
        bSwitchPage = true;
    } else if (engine::Gui::Button(full, "", engine::GuiStyle::None)) {
        OpenGame(gw);
    }
    engine::Gui::DrawTexture(full, name);
    engine::Gui::DrawTexture(close, kCloseName);
}

void QnAds::DownloadImg(const GameWL& gw) {
    std::string path = FileManager::PathForFile(gw.filename);
    if (path.empty()) {
        engine::Debug::LogWarning("{} gets no picture: its file name is refused",
                                  Printable(gw.name, 80));
        return;
    }
    FileManager::DownloadFile(gw.img, path);
}

void QnAds::DownloadImg() {
    for (const auto& gw : AdsWL::gameWLManager.gameWLS)
        DownloadImg(*gw);
}

void QnAds::OpenGame(const GameWL& gw) {
    const std::string& p = gw.package;
    // A target starting with "http" is judged as a web address alone; if that check fails it is
    // refused and not tried as a package id.
    if (StartsWithHttp(p)) {
        if (engine::Application::IsOpenableUrl(p))
            engine::Application::OpenURL(p);
        else
            engine::Debug::LogWarning("not opening \"{}\": not a well-formed web address",
                                      Printable(p));
        return;
    }
    if (!engine::IsPackageId(p)) {
        engine::Debug::LogWarning("not opening \"{}\": not a store package id", Printable(p));
        return;
    }
    NativeCall::OpenDownload(p);
}

void QnAds::ResetForTests() {
    qnAds.reset();
    adsWL = AdsWL();
    xScale = yScale = 0;
    AdsWL::ResetForTests();
    engine::HouseAds::ResetForTests();
}
