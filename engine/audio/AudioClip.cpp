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

}  // namespace engine
