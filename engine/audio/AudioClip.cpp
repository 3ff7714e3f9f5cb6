/*
 * Builds clips through factories that log and return null on bad input, so every clip handed out
 * has one or two channels and a positive frequency. A deferred clip holds just its frame count and
 * a maker until samples() first calls Make, which fills the mutable buffer behind the const
 * interface. Length and frame count come from the stored count, so asking for them never runs the
 * maker.
 */
#include "engine/audio/AudioClip.h"

#include "engine/log/Debug.h"

namespace engine {

AudioClipPtr AudioClip::Create(std::string name, int channels, int frequency,
                               std::vector<std::int16_t> samples) {
    if (channels != 1 && channels != 2) {
        Debug::LogError("AudioClip '{}': {} channels (only mono and stereo)", name, channels);
        return nullptr;
    }
    if (frequency <= 0) {
        Debug::LogError("AudioClip '{}': frequency {} is not positive", name, frequency);
        return nullptr;
    }
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Debug::LogError("AudioClip '{}': {} samples is not a whole number of stereo frames", name,
                        samples.size());
        return nullptr;
    }
    return AudioClipPtr(new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

AudioClipPtr AudioClip::CreateDeferred(std::string name, int channels, int frequency,
                                       std::size_t frames,
                                       std::function<std::vector<std::int16_t>()> make) {
    if (!make) {
        Debug::LogError("AudioClip '{}': no way to make its samples", name);
        return nullptr;
    }
    // An empty list passes the whole-frame test, so only channels and frequency can fail here.
    if (!Create(name, channels, frequency, {})) return nullptr;  // the same checks
    auto* clip = new AudioClip(std::move(name), channels, frequency, {});
    clip->frames_ = frames;
    clip->make_ = std::move(make);
    return AudioClipPtr(clip);
}

void AudioClip::Make() const {
    // make_ is emptied before the call, so a maker that reads this clip's samples gets the empty
    // buffer rather than recursing.
    auto make = std::move(make_);
    make_ = nullptr;
    samples_ = make();
    // For example, 100 stereo frames are due 200 samples.
    const std::size_t want = frames_ * static_cast<std::size_t>(channels_);
    if (samples_.size() != want) {
        Debug::LogError("AudioClip '{}': made {} samples where {} were due", name_, samples_.size(),
                        want);
        samples_.resize(want, 0);
    }
}

}  // namespace engine
