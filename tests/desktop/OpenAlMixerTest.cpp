/*
 * Checks the mixer's distance curve as plain arithmetic, its voices against an opened OpenAL
 * output, and its calls when no output opens. The fixture opens the mixer before each of its tests
 * and skips them when that fails. The tests play the engine's part by hand: they announce a source
 * id, start it, then push voice and listener states. They judge the result by IsPlaying for one
 * source and by playingVoices, which counts loops and one-shots together.
 */
#include "platform/desktop/OpenAlMixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#include "engine/audio/AudioClip.h"

namespace desktoptest {
namespace {

using platform::OpenAlMixer;

TEST(OpenAlMixerDistance, FullUpToMinSilentFromMaxFallingBetween) {
    struct Case {
        float d, min, max, gain;
    };
    // Both limits are inclusive: 1 in 1..500 is still full, 500 is already silent. In 10..10 the
    // distance meets both limits and full gain must win. NaN must come out silent.
    const Case cases[] = {
        {0, 1, 500, 1},   {1, 1, 500, 1},  {500, 1, 500, 0},
        {900, 1, 500, 0}, {10, 10, 10, 1}, {std::numeric_limits<float>::quiet_NaN(), 1, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.d << " in " << c.min << ".." << c.max);
        EXPECT_FLOAT_EQ(OpenAlMixer::DistanceGain(c.d, c.min, c.max), c.gain);
    }
    float prev = 1;
    // Samples 2, 3, 4.5 and so on up to about 389. As prev starts at full gain, the first sample
    // must already be quieter.
    for (float d = 2; d < 500; d *= 1.5f) {
        float g = OpenAlMixer::DistanceGain(d, 1, 500);
        EXPECT_LT(g, prev) << d;
        EXPECT_GT(g, 0) << d;
        prev = g;
    }
}

class OpenAlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // OpenAL Soft's null output mixes like a sound card without one.
        setenv("ALSOFT_DRIVERS", "null", 0);
        if (!mixer.Open()) GTEST_SKIP() << "OpenAL offers no output here";
    }
    static engine::AudioClipPtr Tone(float seconds) {
        // 0.05 s gives 1102 samples, the fraction dropped; 0.1 radian per sample is a tone of
        // about 351 Hz.
        int n = static_cast<int>(seconds * 22050);
        std::vector<std::int16_t> s(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(8000 * std::sin(i * 0.1));
        return engine::AudioClip::Create("tone", 1, 22050, std::move(s));
    }
    static engine::AudioVoiceState Playing(engine::AudioClipPtr clip, bool loop) {
        engine::AudioVoiceState st;
        st.clip = std::move(clip);
        st.loop = loop;
        st.playing = true;
        return st;
    }
    engine::AudioListenerState Ear() {
        engine::AudioListenerState l;
        l.present = true;
        return l;
    }
    OpenAlMixer mixer;
};

TEST_F(OpenAlMixerTest, LoopsPlayUntilStoppedAndOneShotsEndByThemselves) {
    auto loop = Tone(0.5f);
    mixer.SourceCreated(1);
    mixer.Play(1, Playing(loop, true));
    mixer.UpdateSource(1, Playing(loop, true));
    mixer.UpdateListener(Ear());
    EXPECT_TRUE(mixer.IsPlaying(1));

    mixer.PlayOneShot(1, Tone(0.05f), 1.0f);
    // The one-shot gets a voice of its own and does not replace source 1's loop.
    EXPECT_EQ(mixer.playingVoices(), 2);
    // The short clip runs out on the output's own clock.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The time limit turns a voice that never ends into a failed expectation below, not a hang.
    while (mixer.playingVoices() > 1 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        mixer.UpdateListener(Ear());
    }
    EXPECT_EQ(mixer.playingVoices(), 1);
    EXPECT_TRUE(mixer.IsPlaying(1));  // the loop goes on

    mixer.Stop(1);
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_EQ(mixer.playingVoices(), 0);
    mixer.SourceDestroyed(1);
}

TEST_F(OpenAlMixerTest, SoundStartedWithoutAnOutputJoinsInWhenOneOpens) {
    mixer.Close();
    auto clip = Tone(2.0f);
    engine::AudioVoiceState st = Playing(clip, false);
    mixer.SourceCreated(7);
    mixer.Play(7, st);  // no output: nothing to hear, nothing to fail
    EXPECT_FALSE(mixer.IsPlaying(7));

    ASSERT_TRUE(mixer.Open());
    st.time = 0.5f;  // the engine kept counting meanwhile
    // No second Play is made: the update alone must start the voice. At 0.5 s into a 2 s clip
    // there is 1.5 s left, so it cannot have run out before the check.
    mixer.UpdateSource(7, st);
    EXPECT_TRUE(mixer.IsPlaying(7));

    st.playing = false;  // the clip ended in the engine
    mixer.UpdateSource(7, st);
    EXPECT_FALSE(mixer.IsPlaying(7));
}

TEST(OpenAlMixerNoDevice, AnOutputThatCannotOpenLeavesTheGameSilent) {
    OpenAlMixer mixer;
    EXPECT_FALSE(mixer.Open("no such sound device"));
    EXPECT_FALSE(mixer.isOpen());
    auto clip = engine::AudioClip::Create("c", 1, 8000, std::vector<std::int16_t>(800, 0));
    engine::AudioVoiceState st;
    st.clip = clip;
    st.playing = true;
    mixer.SourceCreated(1);
    mixer.Play(1, st);
    mixer.PlayOneShot(1, clip, 1);
    mixer.UpdateSource(1, st);
    mixer.UpdateListener({});
    EXPECT_EQ(mixer.playingVoices(), 0);
    mixer.SourceDestroyed(1);
}

}  // namespace
}  // namespace desktoptest
