/*
 * Drives audio sources through real engine frames and checks their play position, their state and
 * what reaches a mixer. Silent clips stand in for sound, so timing follows from frame counts
 * alone. The fixture holds an engine and a mixer that writes down its calls; the mixer is attached
 * by the test that needs it, and the others read the sources directly. Sources are made without
 * automatic start, so tests call Play and then advance frames before looking.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Waits below are counted in these frames: 6 make 0.1 s, 30 make 0.5 s.
constexpr double kFrame = 1.0 / 60;

/// A silent mono clip of the given length at 1000 frames per second.
AudioClipPtr Clip(float seconds, const std::string& name = "clip") {
    // At 1000 frames per second a 0.5 s clip has 500 zero samples. Round rates keep the expected
    // lengths easy to work out.
    return AudioClip::Create(name, 1, 1000,
                             std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000)));
}

/// Writes down what the audio system tells a mixer.
class RecordingMixer : public AudioMixer {
public:
    std::vector<std::string> events;
    // Holds the latest state per source: UpdateSource overwrites the entry and SourceDestroyed
    // removes it, so a lookup by id after destruction would create an empty one.
    std::map<AudioSourceId, AudioVoiceState> last;
    AudioListenerState listener;
    int listenerUpdates = 0;

    void SourceCreated(AudioSourceId id) override { events.push_back("created"); }
    void SourceDestroyed(AudioSourceId id) override {
        events.push_back("destroyed");
        last.erase(id);
    }
    void Play(AudioSourceId, const AudioVoiceState& s) override {
        // The start position is written in rounded tenths of a second, so a start at 2 s reads
        // "play 20" and small float errors do not change the text.
        events.push_back("play " + std::to_string(static_cast<int>(s.time * 10 + 0.5f)));
    }
    void Stop(AudioSourceId) override { events.push_back("stop"); }
    void PlayOneShot(AudioSourceId, const AudioClipPtr& c, float scale) override {
        events.push_back("oneshot " + c->name());
    }
    // Kept out of events, so that list holds just the creations, starts, stops and destructions,
    // however many frames run.
    void UpdateSource(AudioSourceId id, const AudioVoiceState& s) override { last[id] = s; }
    void UpdateListener(const AudioListenerState& l) override {
        listener = l;
        ++listenerUpdates;
    }
};

class AudioSourceTest : public ::testing::Test {
protected:
    // Declared before the engine, so it outlives the sources that report to it.
    RecordingMixer mixer;
    Engine e{1};

    AudioSource* Source(AudioClipPtr clip, bool loop = false, float pitch = 1) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // AddComponent enables the source while it still has no clip, so nothing starts. Clearing
        // playOnAwake then keeps a later activation from starting it, which leaves the timing to
        // the test's own Play.
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        s->pitch = pitch;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            e.Frame(kFrame);
    }
};

TEST(AudioClipTest, CreateRefusesClipsThatCannotBePlayed) {
    ScopedLogCapture log;
    // Refused in turn: three channels, a sample rate of zero, and three samples that do not divide
    // into stereo frames.
    EXPECT_EQ(AudioClip::Create("x", 3, 44100, {0, 0, 0}), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 1, 0, {0}), nullptr);
    EXPECT_EQ(AudioClip::Create("x", 2, 44100, {0, 0, 0}), nullptr);  // half a stereo frame
    // Eight samples in two channels are 4 frames, which at 4 frames per second last 1 s.
    auto stereo = AudioClip::Create("x", 2, 4, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->frames(), 4u);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
}

TEST_F(AudioSourceTest, PlayPositionAdvancesByFrameTimeTimesPitch) {
    struct Case {
        float pitch;
        float rate;  // the pitch in effect
    };
    // The pitch in effect is held between 0 and 3. A pitch of 5 plays at 3 and reaches 1.5 s after
    // half a second; negative and NaN pitches count as 0, so the position stands still.
    const Case cases[] = {{1, 1},
                          {0.25f, 0.25f},
                          {2, 2},
                          {0, 0},
                          {-1, 0},
                          {5, 3},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (Case c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioSource* s = Source(Clip(10), false, c.pitch);
        s->Play();
        Frames(30);
        EXPECT_NEAR(s->time(), 0.5f * c.rate, 1e-4);
        EXPECT_FLOAT_EQ(s->VoiceState().pitch, c.rate);
        // A source at rate 0 makes no progress but still counts as playing. The 10 s clip keeps
        // the fastest case far from its end.
        EXPECT_TRUE(s->isPlaying());
        s->Stop();
    }
}

TEST_F(AudioSourceTest, AtTheEndAClipStopsUnlessItLoops) {
    struct Case {
        bool loop;
        bool playing;
        float time;
    };
    // After 1.5 s the plain clip has ended and gone back to 0, while the looping one has wrapped:
    // 1.5 - 1 = 0.5 s.
    for (Case c : {Case{false, false, 0.0f}, Case{true, true, 0.5f}}) {
        SCOPED_TRACE(c.loop);
        AudioSource* s = Source(Clip(1), c.loop);
        s->Play();
        Frames(90);  // 1.5 s of a 1 s clip
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_NEAR(s->time(), c.time, 1e-3);
    }
}

// Sound runs on the unscaled clock, like a sound card: a button click on the
// frozen game-over screen must play out and end.
TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldSound) {
    Time::SetTimeScale(0);
    AudioSource* click = Source(Clip(0.1f));
    AudioSource* music = Source(Clip(10), true);
    click->Play();
    music->Play();
    // Twelve frames are 0.2 s of unscaled time, past the end of the 0.1 s click and well within
    // the music.
    Frames(12);
    EXPECT_FALSE(click->isPlaying());
    EXPECT_NEAR(music->time(), 0.2f, 1e-4);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceExceptThoseThatIgnoreIt) {
    AudioSource* engineLoop = Source(Clip(10), true);
    AudioSource* uiClick = Source(Clip(10));
    // The flag belongs to the source and covers its clip and its one-shots alike, which is why
    // both sources get a one-shot here.
    uiClick->ignoreListenerPause = true;
    engineLoop->Play();
    uiClick->Play();
    uiClick->PlayOneShot(Clip(0.2f));
    engineLoop->PlayOneShot(Clip(0.2f));
    Frames(6);  // 0.1 s

    AudioListener::SetPause(true);
    // One second passes under the pause. The click source goes from 0.1 to 1.1 s and its one-shot
    // ends; the held source stays at 0.1 s with its one-shot half played.
    Frames(60);
    EXPECT_NEAR(engineLoop->time(), 0.1f, 1e-4);
    EXPECT_EQ(engineLoop->playingOneShots(), 1);
    EXPECT_TRUE(engineLoop->VoiceState().paused);
    EXPECT_TRUE(engineLoop->isPlaying());  // held, not stopped
    EXPECT_NEAR(uiClick->time(), 1.1f, 1e-3);
    EXPECT_EQ(uiClick->playingOneShots(), 0);

    AudioListener::SetPause(false);
    // The held one-shot had 0.1 s left, which these six frames use up.
    Frames(6);
    EXPECT_NEAR(engineLoop->time(), 0.2f, 1e-4);
    EXPECT_EQ(engineLoop->playingOneShots(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource* s = Source(Clip(10));
    s->Play();
    Frames(6);
    s->Pause();
    // Unlike a listener pause, pausing the source itself makes isPlaying false, though the
    // position is kept.
    EXPECT_FALSE(s->isPlaying());
    Frames(30);
    EXPECT_NEAR(s->time(), 0.1f, 1e-4);
    s->UnPause();
    Frames(6);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4);
}

TEST_F(AudioSourceTest, PlayStartsWhereTimeWasSetAndRestartsARunningSource) {
    AudioSource* s = Source(Clip(2), true);
    s->SetTime(1.5f);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 1.5f);
    Frames(6);
    EXPECT_NEAR(s->time(), 1.6f, 1e-4);
    // The start position set above was used up by the first Play, so playing a running source
    // again begins at 0.
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.0f);

    s->SetTime(99);  // past the end: clamped to the clip
    EXPECT_FLOAT_EQ(s->time(), 2.0f);
    s->Stop();
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingReplaysPlayOnAwakeSources) {
    GameObject* car = GameObject::Create("Car");
    auto* s = car->AddComponent<AudioSource>();
    s->clip = Clip(10);
    s->loop = true;
    // The component was added while the object was active and had no clip yet. Going inactive and
    // active again gives playOnAwake a clip to start.
    car->SetActive(false);
    car->SetActive(true);  // playOnAwake starts it when it becomes active
    EXPECT_TRUE(s->isPlaying());
    Frames(30);

    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    {
        ScopedLogCapture log;
        s->Play();  // a disabled source refuses
        EXPECT_TRUE(log->Contains("disabled"));
    }
    EXPECT_FALSE(s->isPlaying());

    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);

    // Shows that the replay above came from playOnAwake, not from having been playing when the
    // source was disabled.
    s->playOnAwake = false;
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipOfAPlayingSourceStopsIt) {
    AudioSource* s = Source(Clip(10));
    s->Play();
    s->clip = Clip(10, "other");
    // The clip is a plain assignment, so the test gives the source one frame to notice the change
    // before it expects the stop.
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEndByThemselvesAndStopWithTheSource) {
    // The source has no clip of its own: one-shots bring theirs.
    AudioSource* s = Source(nullptr);
    s->PlayOneShot(Clip(0.5f));
    // The second one-shot starts 0.25 s into the first. Sixteen frames later the first is at 31
    // frames, 0.517 s, and over, while the second is at 0.267 s.
    Frames(15);
    s->PlayOneShot(Clip(0.5f));
    EXPECT_EQ(s->playingOneShots(), 2);
    EXPECT_FALSE(s->isPlaying());  // one-shots are not the source's clip
    Frames(16);                    // the first has ended
    EXPECT_EQ(s->playingOneShots(), 1);
    s->Stop();
    EXPECT_EQ(s->playingOneShots(), 0);
}

TEST_F(AudioSourceTest, PlayClipAtPointRemovesItsObjectWhenTheClipEnds) {
    // Held weakly because the object destroys itself at the end of its clip; a plain pointer would
    // be left dangling.
    Weak<AudioSource> a = AudioSource::PlayClipAtPoint(Clip(0.5f), Vec3(3, 0, 40), 0.7f);
    Frames(15);
    Weak<AudioSource> b = AudioSource::PlayClipAtPoint(Clip(0.5f), Vec3(-3, 0, 40));
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->transform()->position(), Vec3(3, 0, 40));
    EXPECT_FLOAT_EQ(a->VoiceState().spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(a->volume, 0.7f);

    Frames(16);  // a has played 0.517 s
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    // Now b has had 32 frames, 0.533 s, and is gone as well. The checks below make sure neither
    // its object nor its registration with the audio system stays behind.
    Frames(16);
    EXPECT_FALSE(b);
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
    EXPECT_TRUE(AudioSystem::Current()->sources().empty());
}

TEST_F(AudioSourceTest, FindAllSkipsSourcesOnInactiveObjectsButKeepsDisabledOnes) {
    AudioSource* on = Source(Clip(1));
    AudioSource* disabled = Source(Clip(1));
    disabled->SetEnabled(false);
    AudioSource* hidden = Source(Clip(1));
    hidden->gameObject()->SetActive(false);
    // Comparing whole vectors also fixes the order, which here is the order of creation.
    EXPECT_EQ(AudioSource::FindAll(), (std::vector<AudioSource*>{on, disabled}));
}

TEST_F(AudioSourceTest, TheMixerHearsOfEveryStartStopAndTheStateOfEachFrame) {
    AudioSource* early = Source(Clip(10), true);
    // Two seconds in, so the late mixer must be told "play 20" and not a start from 0.
    early->SetTime(2);
    early->Play();
    AudioSystem::Current()->SetMixer(&mixer);  // announced, and started where it is
    EXPECT_EQ(mixer.events, (std::vector<std::string>{"created", "play 20"}));

    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition(Vec3(0, 2, -5));
    cam->AddComponent<AudioListener>();
    AudioListener::SetVolume(3);  // clamped

    AudioSource* s = Source(Clip(0.5f, "horn"));
    s->gameObject()->transform()->SetPosition(Vec3(1, 0, 9));
    s->volume = 2;
    s->Play();
    s->PlayOneShot(Clip(0.1f, "ZQ"));
    e.Frame(kFrame);
    ASSERT_TRUE(mixer.last.count(s->id()));
    // This refers into the mixer's map: later frames overwrite the entry and destroying the source
    // removes it, so it must not be used after the Destroy below.
    const AudioVoiceState& st = mixer.last[s->id()];
    EXPECT_TRUE(st.playing);
    // The volume of 2 set on the source reaches the mixer clamped to 1, as the listener's 3 does.
    EXPECT_FLOAT_EQ(st.volume, 1.0f);
    EXPECT_EQ(st.position, Vec3(1, 0, 9));
    EXPECT_EQ(st.clip->name(), "horn");
    EXPECT_TRUE(mixer.listener.present);
    EXPECT_EQ(mixer.listener.position, Vec3(0, 2, -5));
    EXPECT_FLOAT_EQ(mixer.listener.volume, 1.0f);
    EXPECT_EQ(mixer.listenerUpdates, 1);

    Frames(31);  // the horn ends on its own
    EXPECT_FALSE(mixer.last[s->id()].playing);
    Destroy(s->gameObject());
    e.Frame(kFrame);
    // The first source loops on, so the single stop belongs to the horn's source. The one-shot ran
    // out long before without an entry of its own.
    EXPECT_EQ(mixer.events, (std::vector<std::string>{"created", "play 20", "created", "play 0",
                                                      "oneshot ZQ", "stop", "destroyed"}));
}

TEST_F(AudioSourceTest, EachEngineStartsWithFullVolumeAndNoPause) {
    AudioListener::SetVolume(0.2f);
    AudioListener::SetPause(true);
    {
        // Volume and pause belong to the current engine. The inner engine starts with its own
        // defaults, and when it goes out of scope the fixture's engine and its settings are
        // current again.
        Engine next(2);
        EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
        EXPECT_FALSE(AudioListener::pause());
    }
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.2f);
    EXPECT_TRUE(AudioListener::pause());
}

}  // namespace
}  // namespace engine
