/*
 * Checks how the sound manager plays music, shared-source effects and positional effects, and how
 * the sound switch governs them. Each test first sets the stored mute flag if it needs one, then
 * builds the managers through the fixture and calls the sound manager directly. Results are read
 * from the play state and clip name of its two sources, the listener volume, and the count of live
 * audio sources, which shows whether a positional effect made a temporary one.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Storage.h"
#include "game/session/SessionTest.h"
#include "session/SoundManager.h"

namespace {

// The samples are all zero because the tests look only at clip names and play states, not at what
// is heard.
engine::AudioClipPtr Clip(const std::string& name) {
    return engine::AudioClip::Create(name, 1, 1000, std::vector<std::int16_t>(500, 0));
}

class SoundManagerTest : public SessionTest {
protected:
    // The base set-up must run first: it clears the resource registry, so clips registered before
    // it would be lost.
    void SetUp() override {
        SessionTest::SetUp();
        for (const char* name : {"music_muscle", "click", "ZQ"})
            engine::Resources::Register(std::string("Sound/") + name, Clip(name));
    }

    // The managers a scene finds at boot, then a sound manager started as a scene builds it.
    SoundManager* MakeSoundManager() {
        // No delete is needed for these two: the fixture frees them through their Instance when it
        // resets the statics.
        new ResManager();
        new SetManager();
        SoundManager* sounds = nullptr;
        // Awake waits until the build scope ends, so ResDir is already set when the component
        // wakes.
        engine::BuildScope([&] {
            sounds = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
            sounds->ResDir = "Sound/";
        });
        Frames(1);
        return sounds;
    }
};

}  // namespace

TEST_F(SoundManagerTest, MutedAtStartLoadsTheMusicButPlaysNothing) {
    // Stored before the sound manager exists, since the test is about the setting it finds at
    // start.
    engine::Storage::Files().SetBool(Set::STR_MUTE, true);
    SoundManager* sounds = MakeSoundManager();
    ASSERT_EQ(SoundManager::Instance, sounds);
    EXPECT_TRUE(sounds->mute);
    ASSERT_TRUE(sounds->musicAudioCSource->clip);
    EXPECT_EQ(sounds->musicAudioCSource->clip->name(), "music_muscle");
    EXPECT_FALSE(sounds->isBGMPlaying());

    sounds->PlayAudio("click");
    sounds->PlayAudio("ZQ", engine::Vec3(0, 0, 5));
    EXPECT_FALSE(sounds->btnAudioSource->isPlaying());
    EXPECT_EQ(engine::AudioSource::FindAll().size(), 2u) << "no temporary source was made";
    // Both sources follow the mute switch of the settings.
    EXPECT_EQ(SetManager::Instance->audioList.size(), 2u);
}

TEST_F(SoundManagerTest, EffectsShareOneSourcePositionalOnesOverlapMissingOnesAreLogged) {
    SoundManager* sounds = MakeSoundManager();
    EXPECT_TRUE(sounds->isBGMPlaying());

    sounds->PlayAudio("ZQ");
    sounds->PlayAudio("click");
    EXPECT_TRUE(sounds->btnAudioSource->isPlaying());
    EXPECT_EQ(sounds->btnAudioSource->clip->name(), "click") << "the second effect cut the first";

    const size_t before = engine::AudioSource::FindAll().size();
    sounds->PlayAudio("ZQ", engine::Vec3(0, 0, 5));
    sounds->PlayAudio("ZQ", engine::Vec3(0, 0, 9));
    EXPECT_EQ(engine::AudioSource::FindAll().size(), before + 2);

    // Emptied so that the error found below can only come from the three calls with a missing
    // clip.
    Log().Clear();
    sounds->PlayAudio("nothing");
    sounds->PlayAudio("nothing", engine::Vec3());
    sounds->PlayBGM("nothing");
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, SoundManager::MissingClipError));
    EXPECT_EQ(sounds->btnAudioSource->clip->name(), "click");
    EXPECT_EQ(sounds->musicAudioCSource->clip->name(), "music_muscle")
        << "a missing music clip keeps the previous one";
    EXPECT_EQ(engine::AudioSource::FindAll().size(), before + 2);
}

// Sound off is every sound of the game at once, also those of sources no
// list knows of (a siren, the boost, a chime); sound on is heard at once
// again, music and effects, even after a start with sound off.
TEST_F(SoundManagerTest, TheSoundSwitchSilencesEverythingAndBringsItBackAtOnce) {
    engine::Storage::Files().SetBool(Set::STR_MUTE, true);
    SoundManager* sounds = MakeSoundManager();
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f) << "muted from the start";

    SetManager::Instance->SetSoundMute(false);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    sounds->PlayBGM();
    EXPECT_TRUE(sounds->isBGMPlaying()) << "the music starts without a new scene";
    sounds->PlayAudio("click");
    EXPECT_TRUE(sounds->btnAudioSource->isPlaying());
    sounds->PlayAudio("ZQ", engine::Vec3(0, 0, 5));
    // The music and effect sources plus one temporary source make 3. The siren below brings it to
    // 4, and no frame runs in between that could change the count.
    EXPECT_EQ(engine::AudioSource::FindAll().size(), 3u) << "the positional scrape sounds";

    // A source of its own, registered nowhere, as the police siren is.
    auto* siren = engine::GameObject::Create("Siren")->AddComponent<engine::AudioSource>();
    siren->clip = Clip("siren");
    siren->loop = true;
    siren->Play();
    SetManager::Instance->SetSoundMute(true);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f) << "the siren is not heard either";
    // The earlier click could still be playing, so it is stopped to let the check below judge only
    // the muted call.
    sounds->btnAudioSource->Stop();
    sounds->PlayAudio("click");
    sounds->PlayAudio("ZQ", engine::Vec3(0, 0, 5));
    EXPECT_FALSE(sounds->btnAudioSource->isPlaying());
    EXPECT_EQ(engine::AudioSource::FindAll().size(), 4u) << "no new scrape while muted";
}
