#pragma once
#include <cstdint>
#include <functional>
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
    /// Makes a clip of a known length whose samples are made by `make` the
    /// first time someone asks for them (a sound output); until then, and
    /// where nothing plays sound, they cost nothing. Samples of another
    /// length than `frames` are cut or padded with silence, with an error.
    static AudioClipPtr CreateDeferred(std::string name, int channels, int frequency,
                                       std::size_t frames,
                                       std::function<std::vector<std::int16_t>()> make);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    /// Interleaved samples (left, right, left, ... for stereo).
    const std::vector<std::int16_t>& samples() const {
        if (make_) Make();
        return samples_;
    }
    /// Whether the samples exist yet (a deferred clip before its first use has none).
    bool made() const { return !make_; }
    /// Sample frames (one sample per channel each).
    std::size_t frames() const { return frames_; }
    /// Length in seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
        : name_(std::move(name)),
          channels_(channels),
          frequency_(frequency),
          frames_(samples.size() / static_cast<std::size_t>(channels)),
          samples_(std::move(samples)) {}
    void Make() const;

    std::string name_;
    int channels_;
    int frequency_;
    std::size_t frames_;
    mutable std::vector<std::int16_t> samples_;
    mutable std::function<std::vector<std::int16_t>()> make_;
};

}  // namespace engine
