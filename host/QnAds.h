#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture.h"
#include "host/AdsWL.h"
#include "host/GameStateQn.h"
#include "host/GameWL.h"

/// The game's own ads for other games, drawn over whatever screen is up: a
/// row of icons at a position chosen per game state and, now and then, a
/// centred full-screen picture with a close button. Both open the promoted
/// game's page when tapped. Starts the cross-promotion fetch when it starts.
class QnAds : public engine::Component {
public:
    /// The overlay of the scene; empty until one starts.
    static inline engine::Weak<QnAds> qnAds;
    /// The configuration fetcher.
    static inline AdsWL adsWL;
    /// Design-to-screen factors (screen width / 800 for both) once started.
    static inline float xScale = 0;
    static inline float yScale = 0;

    /// Placeholder icon for entries whose picture is missing (set in the scene).
    engine::TexturePtr gameImg;
    /// Close button of the full-screen ad (set in the scene).
    engine::TexturePtr gameClose;
    /// gameImg scaled to 60 x 60 design pixels, and gameClose to 45 x 46.
    std::shared_ptr<engine::Texture> gameImgTmp;
    std::shared_ptr<engine::Texture> gameCloseTmp;

    /// Where the next icon goes; recomputed every draw.
    float startx = 20;
    float starty = 10;
    /// Gap between icons.
    float space = 10;
    /// A new full-screen showing may start.
    bool bSwitchPage = true;
    /// Game time of the last full-screen start or close.
    float preShowTime = 0;
    /// The full-screen ad is up.
    bool bShowFullAds = false;

    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

    /// Logs what the boot object should have set and has not.
    static void CheckQn();
    void ShowAdsBtn(GameWL& gamewl);
    void ShowAdsFullads(GameWL& gamewl);
    /// Downloads the entry's picture into the cache folder.
    static void DownloadImg(const GameWL& gamewl);
    /// The same for every entry, in list order.
    static void DownloadImg();
    /// Opens the promoted game: a well-formed http or https address in the
    /// browser, a store package id on its store page; anything else is refused.
    static void OpenGame(const GameWL& gamewl);

    /// The icon position of a game state (design pixels).
    static engine::Vec2 PositionFor(GameStateQn state);
    /// Whether the entry's icon is shown in a game state.
    static bool ShownIn(const GameWL& gamewl, GameStateQn state);
    /// Rectangles of the full-screen ad for a picture of w x h and a close
    /// button of cw x ch on the current screen.
    static engine::Rect FullRect(int w, int h);
    static engine::Rect CloseRect(int w, int h, int cw, int ch);

    /// Back to the values of a fresh process (tests).
    static void ResetForTests();

private:
    /// The picture drawn for an entry and its resource path; none when there is none.
    const engine::Texture* PictureOf(const GameWL& gamewl, std::string& name) const;
};
