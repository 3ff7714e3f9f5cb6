/*
 * Checks the settings that SetManager keeps in the file store and passes on to scene objects.
 * Setters save their value at once. Mute also goes to the sources in audioList, while mirrors have
 * one call that stores the choice and another that switches the objects in mirrorList. After a
 * restart the mute and mirror switches come back, and control and camera begin at 0.
 */
#include "engine/audio/AudioSource.h"
#include "foundation/SetManager.h"
#include "game/support/GameTest.h"

class SetManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Boot();
    }
    SetManager& Settings() { return *SetManager::Instance; }
};

TEST_F(SetManagerTest, EachChangeIsSavedAtOnce) {
    struct Case {
        const char* key;
        void (*change)(SetManager&);
    };
    const Case cases[] = {
        {"Mute", [](SetManager& s) { s.SetSoundMute(true); }},
        {"STR_MIRRORS", [](SetManager& s) { s.UseMirrors(true); }},
        {"STR_CONTROL", [](SetManager& s) { s.SetControlType(2); }},
        {"STR_CAMERA", [](SetManager& s) { s.SetCameraType(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.change(Settings());
        // Checked after each change, because one look at the end would miss a setter whose value
        // was saved by a later one.
        EXPECT_FALSE(engine::Storage::Files().HasUnsavedChanges());
    }
    engine::FileStore disk = FilesOnDisk();
    EXPECT_TRUE(disk.GetBool("Mute"));
    EXPECT_TRUE(disk.GetBool("STR_MIRRORS"));
    EXPECT_EQ(disk.GetInt("STR_CONTROL"), 2);
    EXPECT_EQ(disk.GetInt("STR_CAMERA"), 3);
}

TEST_F(SetManagerTest, SwitchesSurviveAFreshProcessButControlAndCameraStartOver) {
    Settings().SetSoundMute(true);
    Settings().UseMirrors(true);
    Settings().SetControlType(2);
    Settings().SetCameraType(2);

    FreshProcess();

    EXPECT_TRUE(Settings().SoundMute());
    EXPECT_TRUE(Settings().UseMirrors());
    EXPECT_EQ(Settings().ControlType(), 0);
    EXPECT_EQ(Settings().CameraType(), 0);
    // The camera anchor is written back as 0; the control type stays stored
    // until the player picks one again.
    engine::FileStore disk = FilesOnDisk();
    // The default of -1 shows that the 0 was written and is not merely a missing key.
    EXPECT_EQ(disk.GetInt("STR_CAMERA", -1), 0);
    EXPECT_EQ(disk.GetInt("STR_CONTROL", -1), 2);
}

TEST_F(SetManagerTest, MuteReachesEveryRegisteredSourceStillThere) {
    auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    auto* engineSound = engine::GameObject::Create("Car")->AddComponent<engine::AudioSource>();
    auto* gone = engine::GameObject::Create("OldScene")->AddComponent<engine::AudioSource>();
    // The object to be destroyed sits in the middle, so the source after it shows that muting goes
    // past a dead entry instead of stopping there.
    Settings().audioList = {music, gone, engineSound};
    engine::Destroy(gone->gameObject());
    Frames();

    Settings().SetSoundMute(true);
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(engineSound->mute);
    EXPECT_TRUE(Settings().set.mute);

    Settings().SetSoundMute(!Settings().SoundMute());
    EXPECT_FALSE(music->mute);
    EXPECT_FALSE(engineSound->mute);
    // The dead entry is skipped but not removed, so the list keeps its size.
    EXPECT_EQ(Settings().audioList.size(), 3u);
}

TEST_F(SetManagerTest, MirrorSettingIsStoredAndAppliedOnlyOnRequest) {
    auto* mirror = engine::GameObject::Create("Mirror");
    auto* gone = engine::GameObject::Create("OldMirror");
    mirror->SetActive(false);
    Settings().mirrorList = {gone, mirror};
    engine::Destroy(gone);
    Frames();

    Settings().UseMirrors(true);
    EXPECT_FALSE(mirror->activeSelf());

    Settings().SetUseMirrors(true);
    EXPECT_TRUE(mirror->activeSelf());
    // Switching the mirrors off leaves the stored choice alone, so UseMirrors() still returns true
    // afterwards.
    Settings().SetUseMirrors(false);
    EXPECT_FALSE(mirror->activeSelf());
    EXPECT_TRUE(Settings().UseMirrors());
}
