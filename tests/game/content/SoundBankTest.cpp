#include <cmath>
#include <cstdlib>
#include <string>

#include <filesystem>
#include <fstream>

#include "content/sounds/SoundBank.h"
#include "content/sounds/SoundCache.h"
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
    for (const std::string& path : content::sounds::AllPaths()) {
        auto clip = engine::Resources::Load<engine::AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        (void)clip->samples();
    }
    EXPECT_EQ(engine::Random::value(), expected);
}

// A run without a sound output makes no sound at all: the clips it loads
// know their length, and their samples are never built.
TEST_F(ContentTest, ARunWithoutSoundBuildsNoClip) {
    Start("Play0");
    RunFor(5, [] {});
    for (const std::string& path : content::sounds::AllPaths()) {
        auto clip = engine::Resources::Load<engine::AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_FALSE(clip->made()) << path;
        EXPECT_EQ(clip->frames(), content::sounds::DeclaredFrames(path)) << path;
    }
}

// The length each clip is known by before it is built is the length
// building it gives.
TEST(SoundBank, DeclaredLengthsAreTheBuiltOnes) {
    for (const std::string& path : content::sounds::AllPaths()) {
        auto built = content::sounds::Synthesise(path);
        ASSERT_NE(built, nullptr) << path;
        EXPECT_EQ(built->frames(), content::sounds::DeclaredFrames(path)) << path;
    }
}

namespace {
// Keeps clips in a folder of the test's own, and forgets it afterwards.
class KeptSounds : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        content::sounds::SoundCache::SetFolder(DataDir() + "/cache");
    }
    void TearDown() override {
        content::sounds::SoundCache::SetFolder("");
        ContentTest::TearDown();
    }
    static engine::AudioClipPtr Fresh(const std::string& path) {
        engine::Resources::Clear();
        content::sounds::Register();
        return engine::Resources::Load<engine::AudioClip>(path);
    }
};
const std::string kClick = std::string(content::sounds::kSoundFolder) + MusicName::click;
}  // namespace

// A clip built once is kept on disk, and a later start reads it back
// instead of building it: the same samples.
TEST_F(KeptSounds, AClipIsBuiltOnceAndReadBackLater) {
    const std::string file = content::sounds::SoundCache::PathOf(kClick);
    EXPECT_FALSE(std::filesystem::exists(file));
    const std::vector<std::int16_t> first = Fresh(kClick)->samples();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_NE(file.find("sounds-v" + std::to_string(content::sounds::SoundCache::kVersion)),
              std::string::npos);
    auto kept = content::sounds::SoundCache::Load(kClick, first.size());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, first);
    EXPECT_EQ(Fresh(kClick)->samples(), first);
    EXPECT_TRUE(Problems().empty()) << Problems().front();
}

// A kept file that is cut short, of another length or not ours at all is
// reported and the clip built again, whole.
TEST_F(KeptSounds, ADamagedFileIsBuiltAgain) {
    const std::vector<std::int16_t> good = content::sounds::Synthesise(kClick)->samples();
    const std::string file = content::sounds::SoundCache::PathOf(kClick);
    for (const std::string& bad : {std::string("crsound1\x02"), std::string("not a sound at all"),
                                   std::string("crsound1\x01\0\0\0\x10\x20")}) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bad;
        EXPECT_EQ(Fresh(kClick)->samples(), good);
        EXPECT_FALSE(Problems().empty());
        Log().Clear();
    }
    EXPECT_EQ(content::sounds::SoundCache::Load(kClick, good.size()), good);
}
