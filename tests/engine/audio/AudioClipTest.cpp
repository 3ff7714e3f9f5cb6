#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Debug.h"

namespace engine {

// A deferred clip knows its length at once and makes its samples once, when
// first asked; samples of the wrong length are fitted to it and reported.
TEST(AudioClip, DeferredSamplesAreMadeOnceWhenFirstAsked) {
    struct Case {
        std::size_t made;
        bool complaint;
    };
    for (Case c : {Case{300, false}, Case{120, true}, Case{500, true}}) {
        auto log = std::make_shared<CaptureSink>();
        Debug::AddSink(log);
        int calls = 0;
        AudioClipPtr clip = AudioClip::CreateDeferred("deferred", 2, 1000, 150, [&] {
            ++calls;
            return std::vector<std::int16_t>(c.made, 7);
        });
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->made());
        EXPECT_EQ(clip->frames(), 150u);
        EXPECT_FLOAT_EQ(clip->length(), 0.15f);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(clip->samples().size(), 300u) << c.made;
        EXPECT_EQ(clip->samples().size(), 300u);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(clip->made());
        EXPECT_EQ(clip->samples().front(), 7);
        EXPECT_EQ(!log->Entries().empty(), c.complaint) << c.made;
        Debug::RemoveSink(log);
    }
    EXPECT_EQ(AudioClip::CreateDeferred("none", 1, 1000, 10, nullptr), nullptr);
}

}  // namespace engine
