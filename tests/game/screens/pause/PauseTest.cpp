/*
 * Checks that pausing a run stops game time and the world's sound, that resuming brings back just
 * what was running, and that settings changed on the pause screen reach the current run. A run is
 * started with StartDriving and paused by the button or by an application pause event. From there
 * the tests go back to the run, into the settings window, or through a question to another scene.
 * Settings are shared through SetManager, while the car, its sounds and the mirror camera are read
 * from the scene to see that a change took effect.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "game/screens/hud/ScreensTest.h"

namespace {

class PauseTest : public ScreensTest {
protected:
    static PauseView* View() {
        return PauseViewPresenter::Instance ? PauseViewPresenter::Instance->ViewComponent.get()
                                            : nullptr;
    }
    /// A looping sound of the scene that is not playing, as the boost loop
    /// is while no boost runs.
    static engine::AudioSource* BoostLoop() { return Car()->fullAudioSource.get(); }
    // The sound that does play during a run. Together with BoostLoop it gives one playing and one
    // silent source to follow through a pause.
    static engine::AudioSource* EngineLoop() { return Car()->lineCarAudio->source.get(); }
};

TEST_F(PauseTest, PausingFreezesTimeAndSoundAndResumingRestoresThem) {
    StartDriving(Map::Type::One);
    Mgr().score = 25;
    Mgr().distance = 3.46f;
    Mgr().miss = 5;
    Mgr().highSpeedAll = 12.25f;
    // The starting state matters: the boost source loops and has a clip but is silent, so a resume
    // that simply played every looping source would start it and fail below.
    ASSERT_TRUE(EngineLoop()->isPlaying());
    ASSERT_TRUE(BoostLoop()->loop);
    ASSERT_TRUE(BoostLoop()->clip);
    ASSERT_FALSE(BoostLoop()->isPlaying());

    Press("btnPause");
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("ControlsPanel"));
    EXPECT_FALSE(Shown("InfoPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(Mgr().GameState(), GameState::PAUSE);
    // The world's sound holds where it stands; the buttons still click.
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(EngineLoop()->VoiceState().paused);
    // Read once the pause has taken hold. After 30 more frames the position must be exactly the
    // same.
    const float engineAt = EngineLoop()->time();
    // The list is filled while paused and has to be empty after the resume, so that sources from
    // this pause don't carry over into the next one.
    EXPECT_FALSE(PauseViewPresenter::Instance->audios.empty());
    EXPECT_EQ(TextOf(View(), "txtScore"), "25");
    EXPECT_EQ(TextOf(View(), "txtDistance"), "3.5KM");
    EXPECT_EQ(TextOf(View(), "txtMiss"), "5");
    // 12.25 is an exact tie and this screen rounds it up to 12.3, whereas the end screen writes
    // the same number as 12.2.
    EXPECT_EQ(TextOf(View(), "txtHightSpeed"), "12.3SEC");
    const auto steps = engine::Time::fixedStepCount();
    Frames(30);
    EXPECT_EQ(engine::Time::fixedStepCount(), steps) << "the run is frozen";
    EXPECT_EQ(EngineLoop()->time(), engineAt);
    Press("btnShowSet");
    // The mirror switch serves only to make a click here. The second press puts the setting back.
    Press("btnMirrors");
    engine::AudioSource* clicks = SoundManager::Instance->btnAudioSource.get();
    EXPECT_TRUE(clicks->isPlaying());
    EXPECT_FALSE(clicks->VoiceState().paused) << "the click is heard on the frozen screen";
    Press("btnMirrors");
    Press("btnCloseSet");

    Press("btnResume");
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_TRUE(Shown("ControlsPanel"));
    EXPECT_TRUE(Shown("InfoPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Mgr().GameState(), GameState::PLAY);
    EXPECT_FALSE(engine::AudioListener::pause());
    // Checked over the sources of the whole scene: none may be left disabled by the pause.
    for (engine::AudioSource* source : engine::AudioSource::FindAll())
        EXPECT_TRUE(source->enabled()) << source->gameObject()->name;
    EXPECT_TRUE(PauseViewPresenter::Instance->audios.empty());
    EXPECT_TRUE(EngineLoop()->isPlaying());
    EXPECT_FALSE(EngineLoop()->VoiceState().paused);
    EXPECT_FALSE(BoostLoop()->isPlaying()) << "a loop that was quiet stays quiet";
    // The step count was taken while frozen, so growth within five frames shows the fixed clock
    // running again.
    Frames(5);
    EXPECT_GT(engine::Time::fixedStepCount(), steps);
}

// One way out of the pause screen: the button that asks, the question panel, the confirming button
// and the scene it loads. The confirming name must begin with btnYes, because the test derives the
// refusing button from it.
struct LeaveCase {
    const char* show;
    const char* panel;
    const char* yes;
    const char* scene;
};

class PauseLeaveTest : public PauseTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PauseLeaveTest, EachWayOutAsksFirstAndThenLoadsItsScene) {
    const LeaveCase& c = GetParam();
    StartDriving(Map::Type::One);
    Press("btnPause");
    EXPECT_FALSE(Shown(c.panel));
    Press(c.show);
    EXPECT_TRUE(Shown(c.panel));
    Press(std::string(c.yes).replace(3, 3, "No"));  // "btnYesQuit" -> "btnNoQuit"
    EXPECT_FALSE(Shown(c.panel));
    EXPECT_TRUE(Shown("PausePanel"));

    // The refusal closed the question, so it is asked again before confirming.
    Press(c.show);
    // Held weakly: a new presenter may be built where the old one lay.
    engine::Weak<PauseViewPresenter> before = PauseViewPresenter::Instance;
    Press(c.yes);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.scene);
    // Needed beside the name check, since a restart can load a scene of the same name. The expired
    // pointer shows that the old scene's presenter is gone.
    EXPECT_FALSE(before) << "a new scene was loaded";
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, PauseLeaveTest,
    ::testing::Values(LeaveCase{"btnShowQuit", "imgQuit", "btnYesQuit", "Garage"},
                      LeaveCase{"btnShowRestart", "imgRestart", "btnYesRestart", "Play0"}));

TEST_F(PauseTest, GoingToTheBackgroundPausesTheRunOnce) {
    StartDriving(Map::Type::One);
    engine::Engine::Get()->input().PushApplicationPause(true);
    // A frame has to run for the pushed event to be handled.
    Frames(1);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Coming back leaves the pause screen up; a second loss of focus changes nothing.
    engine::Engine::Get()->input().PushApplicationPause(false);
    // Focus regained and lost again reaches the screen within one frame. The panel must not be
    // toggled shut by it.
    engine::Engine::Get()->input().PushApplicationPause(true);
    Frames(1);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("ControlsPanel"));
}

TEST_F(PauseTest, SwitchesWriteCapitalisedLabelsAndApplyAtOnce) {
    StartDriving(Map::Type::One);
    SetManager& settings = *SetManager::Instance;
    // These starting values decide the first labels. txtSound shows the opposite of SoundMute(),
    // so a mute of false reads On, while txtMirrors follows its flag directly.
    ASSERT_FALSE(settings.SoundMute());
    ASSERT_FALSE(settings.UseMirrors());
    ASSERT_FALSE(Car()->backCamera->activeSelf());
    Press("btnPause");
    EXPECT_EQ(TextOf(View(), "txtSound"), "On");
    EXPECT_EQ(TextOf(View(), "txtMirrors"), "Off");
    Press("btnShowSet");
    ASSERT_TRUE(Shown("imgSet"));

    Press("btnSound");
    EXPECT_TRUE(settings.SoundMute());
    EXPECT_TRUE(EngineLoop()->mute) << "the car's engine follows the switch";
    EXPECT_EQ(TextOf(View(), "txtSound"), "Off");
    Press("btnSound");
    EXPECT_FALSE(settings.SoundMute());
    EXPECT_EQ(TextOf(View(), "txtSound"), "On");

    Press("btnMirrors");
    EXPECT_TRUE(settings.UseMirrors());
    EXPECT_EQ(TextOf(View(), "txtMirrors"), "On");
    EXPECT_TRUE(Car()->backCamera->activeSelf()) << "the mirror shows at once";

    Press("btnCloseSet");
    EXPECT_FALSE(Shown("imgSet"));
}

TEST_F(PauseTest, TheMirrorStopsDrawingWhilePausedWhateverItsSwitchSays) {
    StartDriving(Map::Type::One);
    FitMirror();
    ASSERT_TRUE(MirrorDrawn());
    Press("btnPause");
    EXPECT_FALSE(MirrorDrawn());
    Press("btnShowSet");
    Press("btnMirrors");  // off
    Press("btnMirrors");  // on again: still behind the pause screen
    // Two conditions decide the drawing: the switch sets the camera object's active flag, and the
    // pause holds the drawing back separately. The object can therefore be active and still not
    // drawn.
    EXPECT_TRUE(Car()->backCamera->activeSelf());
    EXPECT_FALSE(MirrorDrawn());
    Press("btnCloseSet");
    Press("btnResume");
    EXPECT_TRUE(MirrorDrawn());

    // Switched off while paused, it stays off after the run resumes.
    Press("btnPause");
    Press("btnShowSet");
    Press("btnMirrors");
    Press("btnCloseSet");
    Press("btnResume");
    // The switch was pressed once this time, so it ended off, and resuming must not turn the
    // mirror on by itself.
    EXPECT_FALSE(MirrorDrawn());
}

TEST_F(PauseTest, DropDownsChangeTheControlsAndTheCameraOfTheRun) {
    StartDriving(Map::Type::One);
    Press("btnPause");
    Press("btnShowSet");
    PauseView* view = View();

    // Choices act on the paused run without a restart: 1 selects arrow input with wheelControl on,
    // and 0 goes back to accelInput with it off.
    ASSERT_TRUE(view->dropControl->Pick(1));
    EXPECT_EQ(SetManager::Instance->ControlType(), 1);
    EXPECT_TRUE(Input()->arrowInput);
    EXPECT_TRUE(Car()->wheelControl);
    ASSERT_TRUE(view->dropControl->Pick(0));
    EXPECT_TRUE(Input()->accelInput);
    EXPECT_FALSE(Car()->wheelControl);

    ASSERT_TRUE(view->dropCamera->Pick(2));
    EXPECT_EQ(SetManager::Instance->CameraType(), 2);
    // Index and transform are checked together, because the camera's parent must be the entry that
    // the index names.
    EXPECT_EQ(Mgr().currentCameraParentIndex, 2);
    EXPECT_EQ(Mgr().tran.get(), Mgr().cameraParent[2].get());

    // Resuming on the buttons layout shows it.
    ASSERT_TRUE(view->dropControl->Pick(1));
    Press("btnCloseSet");
    Press("btnResume");
    EXPECT_TRUE(Shown("btnSteerLeft"));
    EXPECT_FALSE(Shown("btnThrottleG"));
}

TEST_F(PauseTest, OpeningShowsTheCameraInUseAndKeepsIt) {
    StartDriving(Map::Type::One);
    // Two presses bring the run's camera to index 2 without the settings window, so the stored
    // choice has to catch up when the pause screen opens.
    Press("btnCamera");
    Press("btnCamera");
    ASSERT_EQ(Mgr().currentCameraParentIndex, 2);
    Press("btnPause");
    EXPECT_EQ(View()->dropCamera->value(), 2);
    EXPECT_EQ(SetManager::Instance->CameraType(), 2) << "taken as the player's choice";
}

TEST_F(PauseTest, TheLeaderboardGetsTheModesBest) {
    StartDriving(Map::Type::Two);
    // Mode Two keeps its best in slot 1, so 17 is the figure to be submitted.
    PlayerManager::Instance->player.SetScore1(17);
    Press("btnPause");
    // Cleared so that the match below can come only from btnRank.
    Log().Clear();
    Press("btnRank");
    EXPECT_TRUE(Log().Contains("submitScore:17"));
    EXPECT_TRUE(Shown("PausePanel"));
}

}  // namespace
