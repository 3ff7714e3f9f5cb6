#pragma once
#include <string>
#include <vector>

#include "content/ui/GarageUi.h"
#include "content/ui/MapUi.h"
#include "content/ui/MenuUi.h"
#include "content/ui/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/InputState.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/MusicName.h"
#include "game/support/GameTest.h"
#include "screens/garage/CarsViewPresenter.h"
#include "screens/map/MapView.h"
#include "screens/map/MapViewPresenter.h"
#include "screens/menu/MenuView.h"
#include "screens/menu/MenuViewPresenter.h"
#include "screens/popups/ShareView.h"
#include "screens/popups/ShareViewPresenter.h"
#include "screens/popups/TipView.h"
#include "screens/popups/TipViewPresenter.h"
#include "session/SoundManager.h"

/// The menu scene "Garage" as the game lays it out: boot object, sound
/// manager, the showroom spot with a car, and on the canvas the garage, the
/// map selection, the tip and the menu on top. Two empty driving scenes
/// stand in for the maps. Widgets are worked by pointer at their centre.
class MenuSceneTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterSilentSounds({MusicName::click, CarsViewPresenter::GarageMusic});
        AddScene("Garage", 0, [] {
            using engine::GameObject;
            AddBootObject();
            GameObject::Create("SoundManager")->AddComponent<SoundManager>()->ResDir = "Sound/";
            GameObject* spot = GameObject::Create("CarPos");
            GameObject::Create("DisplayCar", spot->transform());
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            content::ui::BuildGarage(canvas->transform());
            content::ui::BuildMapSelection(canvas->transform());
            AddTipView(canvas->transform());
            content::ui::BuildMenu(canvas->transform());
            // The quit pop-up, on top of everything.
            GameObject* shareRoot = content::ui::Stretch(canvas->transform(), "Share");
            GameObject* sharePanel = content::ui::Stretch(shareRoot->transform(), "SharePanel");
            content::ui::Label(sharePanel->transform(), ShareView::txtTitle, "", {0.5f, 1},
                               {0, -100}, {400, 60}, 30);
            for (const char* b : {ShareView::btnYes, ShareView::btnNo})
                content::ui::MakeButton(sharePanel->transform(), b, b, {0.5f, 0.5f},
                                        {b == ShareView::btnYes ? -150.0f : 150.0f, 0}, {200, 80},
                                        content::ui::palette::kNeutral);
            sharePanel->SetActive(false);
            content::ui::AttachView<ShareView>(shareRoot,
                                               [&](ShareView* v) { v->ViewObject = sharePanel; });
        });
        for (const char* play : {"Play0", "Play1"})
            AddScene(play, -1, [] {});
    }

    /// Boots on the menu scene and runs the first frame (the menu decides).
    void Open() {
        Start("Garage");
        Frames(2);
    }

    static bool Shown(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
    static std::string TextOf(ViewMono* view, const std::string& key) {
        engine::Text* t = view ? view->GetText(key) : nullptr;
        EXPECT_NE(t, nullptr) << key;
        return t ? t->text : std::string("<missing>");
    }
    static std::string Tip() {
        TipViewPresenter* tip = TipViewPresenter::Instance.get();
        return tip ? TextOf(tip->ViewComponent.get(), TipView::txtMessage) : std::string();
    }
    /// The effect that played last, or "" when the effect source is silent.
    static std::string PlayingEffect() {
        engine::AudioSource* src =
            SoundManager::Instance ? SoundManager::Instance->btnAudioSource.get() : nullptr;
        return src && src->isPlaying() && src->clip ? src->clip->name() : std::string();
    }
    static void SilenceEffects() {
        if (SoundManager::Instance)
            if (engine::AudioSource* src = SoundManager::Instance->btnAudioSource.get())
                src->Stop();
    }
    static MapView* Map() {
        MapViewPresenter* p = MapViewPresenter::Instance.get();
        return p ? p->ViewComponent.get() : nullptr;
    }
    /// Opens the map selection the way the garage's "btnNext" does.
    static void OpenMaps() {
        MapViewPresenter::Instance->ShowPanel();
        MapViewPresenter::Instance->ShowScene();
    }
};
