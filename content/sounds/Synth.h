#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

/// Small building blocks for the sounds the game synthesises: every clip is
/// mono PCM at one sample rate, built in float and converted once at the end.
namespace content::synth {

/// Sample rate of every synthesised clip.
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

/// A float signal of the given length, silent.
std::vector<float> Silence(float seconds);
/// Seconds to samples at kRate.
int Samples(float seconds);

/// White noise in [-1, 1] from its own generator, so building a clip never
/// draws from the game's seeded random numbers.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next();

private:
    std::uint32_t state_;
};

/// One-pole low-pass: cutoff in Hz.
class LowPass {
public:
    explicit LowPass(float cutoffHz);
    float Process(float x);

private:
    float a_;
    float y_ = 0;
};

/// One-pole high-pass: cutoff in Hz.
class HighPass {
public:
    explicit HighPass(float cutoffHz);
    float Process(float x);

private:
    LowPass low_;
};

/// A square wave of odd harmonics up to maxHarmonic (kept below the Nyquist
/// limit), softer than a raw square; phase in cycles.
float SoftSquare(double phaseCycles, float frequency, int maxHarmonic = 9);
/// A sawtooth of harmonics below the Nyquist limit; phase in cycles.
float SoftSaw(double phaseCycles, float frequency, int maxHarmonic = 12);

/// Linear fade in over fadeIn seconds and out over fadeOut seconds, so a
/// one-shot starts and ends without a click.
void FadeEdges(std::vector<float>& s, float fadeIn, float fadeOut);
/// Makes a loop seamless: the last `seconds` of s are blended into its start
/// and cut off, so the end runs on into the beginning.
void CrossfadeLoop(std::vector<float>& s, float seconds);
/// Adds src into dst starting at sample `at`, wrapping past the end (for loops).
void MixWrapped(std::vector<float>& dst, const std::vector<float>& src, int at, float gain);

/// Scales s so its peak is `peak` of full scale and converts it to 16-bit PCM.
std::vector<std::int16_t> ToPcm(const std::vector<float>& s, float peak);
/// ToPcm made into a clip.
engine::AudioClipPtr ToClip(const std::string& name, const std::vector<float>& s, float peak);

}  // namespace content::synth
