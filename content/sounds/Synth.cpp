/*
 * Generates and shapes float signals, then turns them into 16-bit mono clips. Noise and the
 * filters carry state from sample to sample, so one object serves one continuous signal, while the
 * oscillators depend only on the phase passed in. Levels may run past 1 while sounds are mixed,
 * because ToPcm rescales the whole signal at the end.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

int Samples(float seconds) {
    // At least one sample, even for 0 seconds, so a buffer from Silence is never empty.
    return std::max(1, static_cast<int>(std::lround(seconds * kRate)));
}

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(Samples(seconds)), 0.0f);
}

float Noise::Next() {
    // xorshift32: cheap, and the same clip on every run.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Dividing by 2^31 maps the 32-bit state onto 0 .. 2, and the subtraction centres it:
    // 0x80000000 gives 0.
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

LowPass::LowPass(float cutoffHz) {
    const float rc = 1.0f / (kTwoPi * cutoffHz);
    const float dt = 1.0f / kRate;
    // The share of the remaining distance covered per sample, between 0 and 1. At 1000 Hz it is
    // about 0.22, so a step from 0 to 1 gives 0.22, then 0.39.
    a_ = dt / (rc + dt);
}

float LowPass::Process(float x) {
    y_ += a_ * (x - y_);
    return y_;
}

HighPass::HighPass(float cutoffHz) : low_(cutoffHz) {}

float HighPass::Process(float x) {
    return x - low_.Process(x);
}

float SoftSquare(double phaseCycles, float frequency, int maxHarmonic) {
    float sum = 0;
    for (int k = 1; k <= maxHarmonic; k += 2) {
        // Stops at 9922.5 Hz, short of the 11025 Hz limit where harmonics would fold back as false
        // tones. At 2000 Hz, harmonics 1 and 3 sound, and the fifth (10000 Hz) is dropped.
        if (frequency * static_cast<float>(k) >= kRate * 0.45f) break;
        sum += static_cast<float>(std::sin(kTwoPi * phaseCycles * k)) / static_cast<float>(k);
    }
    return sum;
}

float SoftSaw(double phaseCycles, float frequency, int maxHarmonic) {
    float sum = 0;
    for (int k = 1; k <= maxHarmonic; ++k) {
        if (frequency * static_cast<float>(k) >= kRate * 0.45f) break;
        sum += static_cast<float>(std::sin(kTwoPi * phaseCycles * k)) / static_cast<float>(k);
    }
    return sum;
}

void FadeEdges(std::vector<float>& s, float fadeIn, float fadeOut) {
    const int n = static_cast<int>(s.size());
    const int in = std::min(n, Samples(fadeIn));
    const int out = std::min(n, Samples(fadeOut));
    for (int i = 0; i < in; ++i)
        s[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i)
        s[n - 1 - i] *= static_cast<float>(i) / out;
}

void CrossfadeLoop(std::vector<float>& s, float seconds) {
    const int n = static_cast<int>(s.size());
    // At most half the signal, so the tail being read never overlaps the start being overwritten.
    const int f = std::min(n / 2, Samples(seconds));
    const int keep = n - f;
    for (int i = 0; i < f; ++i) {
        const float w = static_cast<float>(i) / f;
        // With n = 10 and f = 3, s[0] becomes the old s[7], which used to follow s[6], now the
        // last sample kept. The weight then moves back to the original start.
        s[i] = s[i] * w + s[keep + i] * (1 - w);
    }
    s.resize(static_cast<std::size_t>(keep));
}

void MixWrapped(std::vector<float>& dst, const std::vector<float>& src, int at, float gain) {
    const std::size_t n = dst.size();
    if (n == 0) return;
    // Brings a negative start into range: -30 in a loop of 100 starts at 70.
    std::size_t pos = static_cast<std::size_t>(((at % static_cast<int>(n)) + n) % n);
    for (float v : src) {
        dst[pos] += v * gain;
        if (++pos == n) pos = 0;
    }
}

std::vector<std::int16_t> ToPcm(const std::vector<float>& s, float peak) {
    float max = 0;
    for (float v : s)
        max = std::max(max, std::fabs(v));
    // A silent signal has no peak to divide by and stays silent.
    const float scale = max > 0 ? peak / max : 0;
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float v = std::clamp(s[i] * scale, -1.0f, 1.0f);
        pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    return pcm;
}

engine::AudioClipPtr ToClip(const std::string& name, const std::vector<float>& s, float peak) {
    return engine::AudioClip::Create(name, 1, kRate, ToPcm(s, peak));
}

}  // namespace content::synth
