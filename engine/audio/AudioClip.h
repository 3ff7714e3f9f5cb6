#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
/// Clips never change once made, so sources and the mixer share them freely.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

/// A sound as 16-bit PCM: mono or interleaved stereo samples at a sample rate.
class AudioClip {
public:
    /// Makes a clip; nullptr (and an error in the log) when the channel count
    /// is not 1 or 2, the frequency is not positive, or the sample count is
    /// not a whole number of frames.
    static AudioClipPtr Create(std::string name, int channels, int frequency,
                               std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    /// Interleaved samples (left, right, left, ... for stereo).
    const std::vector<std::int16_t>& samples() const { return samples_; }
    /// Sample frames (one sample per channel each).
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Length in seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
        : name_(std::move(name)),
          channels_(channels),
          frequency_(frequency),
          samples_(std::move(samples)) {}

    std::string name_;
    int channels_;
    int frequency_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
