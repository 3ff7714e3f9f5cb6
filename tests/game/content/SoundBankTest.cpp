#include <cmath>
#include <cstdlib>
#include <string>

#include "content/sounds/SoundBank.h"
#include "content/sounds/Synth.h"
#include "engine/random/Random.h"
#include "foundation/MusicName.h"
#include "foundation/ResManager.h"
#include "game/content/ContentTest.h"
#include "session/SoundManager.h"

namespace {

struct Level {
    float peak = 0;
    float rms = 0;
};

Level Measure(const engine::AudioClip& clip) {
    Level l;
    double sum = 0;
    for (std::int16_t s : clip.samples()) {
        const float v = static_cast<float>(s) / 32768.0f;
        l.peak = std::max(l.peak, std::fabs(v));
        sum += static_cast<double>(v) * v;
    }
    l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples().size())));
    return l;
}

}  // namespace

// Every sound the game asks for by name is heard: the sound manager of a
// driving scene finds a clip under its folder for each name, and the pass
// chime is found by its full path.
TEST_F(ContentTest, EverySoundNameResolvesToAnAudibleClip) {
    Start("Play0");
    SoundManager* sounds = SoundManager::Instance;
    ASSERT_NE(sounds, nullptr);
    const char* names[] = {
        MusicName::BGMName,       MusicName::click, MusicName::Car_Horn2, MusicName::medium_horn_0,
        MusicName::medium_horn_1, MusicName::ZQ,    MusicName::Collsion,  MusicName::dq};
    for (const char* name : names) {
        engine::AudioClipPtr clip = sounds->LoadClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        Level l = Measure(*clip);
        EXPECT_GT(l.rms, 0.02f) << name << " is near silent";
        EXPECT_LE(l.peak, 0.95f) << name << " clips";
    }
    auto chime = ResManager::Instance->LoadResource(MusicName::CC).As<engine::AudioClip>();
    ASSERT_NE(chime, nullptr);
    EXPECT_GT(Measure(*chime).rms, 0.02f);
    for (int v = 0; v < content::sounds::kEngineVariants; ++v) {
        auto engineLoop =
            engine::Resources::Load<engine::AudioClip>(content::sounds::EnginePath(v));
        ASSERT_NE(engineLoop, nullptr) << v;
        EXPECT_GT(Measure(*engineLoop).rms, 0.02f) << v;
    }
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// Looping clips run on from their end into their start without a jump larger
// than the clip's own steps (a seam would click on every pass).
TEST_F(ContentTest, LoopingClipsCloseWithoutASeam) {
    std::vector<std::string> loops = {
        std::string(content::sounds::kSoundFolder) + MusicName::BGMName,
        std::string(content::sounds::kSoundFolder) + MusicName::dq, content::sounds::kSirenPath};
    for (int v = 0; v < content::sounds::kEngineVariants; ++v)
        loops.push_back(content::sounds::EnginePath(v));
    for (const std::string& path : loops) {
        auto clip = engine::Resources::Load<engine::AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        const auto& s = clip->samples();
        int largestStep = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        const int seam = std::abs(s.front() - s.back());
        EXPECT_LE(seam, largestStep) << path;
    }
}

// Clips are made on their first load, in the middle of a run; making them
// must not draw from the game's seeded random numbers, or a run with a given
// seed would play out differently depending on which sounds it had heard.
TEST_F(ContentTest, MakingClipsLeavesTheGameRandomSequenceAlone) {
    engine::Random::InitState(42);
    const float expected = engine::Random::value();
    engine::Random::InitState(42);
    for (const std::string& path : content::sounds::AllPaths())
        ASSERT_NE(engine::Resources::Load<engine::AudioClip>(path), nullptr) << path;
    EXPECT_EQ(engine::Random::value(), expected);
}
