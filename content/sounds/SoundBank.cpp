#include "content/sounds/SoundBank.h"

#include <cmath>
#include <functional>
#include <utility>

#include "content/sounds/SoundCache.h"
#include "content/sounds/Synth.h"
#include "engine/resources/Resources.h"
#include "foundation/MusicName.h"

namespace content::sounds {

using namespace synth;

namespace {

float Exp(float t, float tau) {
    return std::exp(-t / tau);
}

// ---------------------------------------------------------------- music

constexpr int kBeat = kRate / 2;  // 120 bpm
constexpr int kBeats = 16;

int AtBeat(float beat) {
    return static_cast<int>(std::lround(beat * kBeat));
}

std::vector<float> Kick() {
    std::vector<float> s = Silence(0.3f);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = 45 + 75 * Exp(t, 0.03f);
        phase += f / kRate;
        s[i] = static_cast<float>(std::sin(kTwoPi * phase)) * Exp(t, 0.11f);
    }
    FadeEdges(s, 0.001f, 0.02f);
    return s;
}

std::vector<float> Snare(Noise& noise) {
    std::vector<float> s = Silence(0.25f);
    HighPass hp(1500);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        s[i] = hp.Process(noise.Next()) * Exp(t, 0.07f) +
               0.6f * std::sin(kTwoPi * 185 * t) * Exp(t, 0.04f);
    }
    FadeEdges(s, 0.001f, 0.02f);
    return s;
}

// One decaying note: `wave` (a function of the time in seconds) through
// `filter`, dying away with time constant tau, its edges faded.
template <class Filter, class Wave>
std::vector<float> Note(float seconds, Filter filter, float tau, float fadeIn, float fadeOut,
                        Wave wave) {
    std::vector<float> s = Silence(seconds);
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        s[i] = filter.Process(wave(t)) * Exp(t, tau);
    }
    FadeEdges(s, fadeIn, fadeOut);
    return s;
}

std::vector<float> Hat(Noise& noise, float tau) {
    return Note(tau * 5, HighPass(6500), tau, 0.0005f, 0.01f, [&](float) { return noise.Next(); });
}

// Bass: a filtered saw, eighth notes, with an octave jump in each bar.
std::vector<float> BassNote(float f) {
    return Note(0.24f, LowPass(700), 0.16f, 0.004f, 0.03f,
                [f](float t) { return SoftSaw(f * t, f, 14); });
}

// Power chord stab: root, fifth and octave on soft squares.
std::vector<float> Stab(float root) {
    return Note(0.7f, LowPass(2400), 0.3f, 0.005f, 0.08f, [root](float t) {
        return SoftSquare(root * t, root, 9) + 0.8f * SoftSquare(root * 1.5f * t, root * 1.5f, 7) +
               0.5f * SoftSquare(root * 2 * t, root * 2, 5);
    });
}

std::vector<float> Pluck(float f) {
    return Note(0.45f, LowPass(3500), 0.2f, 0.003f, 0.05f, [f](float t) {
        float vib = 1 + 0.004f * std::sin(kTwoPi * 5.5f * t);
        return SoftSquare(f * vib * t, f, 5);
    });
}

struct Drums {
    std::vector<float> kick;
    std::vector<float> snare;
    std::vector<float> closedHat;
    std::vector<float> openHat;
};

// Drums, bass and the chord stabs of the four bars.
void MixBars(std::vector<float>& mix, const Drums& d) {
    const float roots[4] = {110.0f, 87.307f, 130.813f, 97.999f};  // A2, F2, C3, G2
    for (int bar = 0; bar < 4; ++bar) {
        const float b0 = static_cast<float>(bar * 4);
        for (float k : {0.0f, 2.0f, 2.5f})
            MixWrapped(mix, d.kick, AtBeat(b0 + k), 0.9f);
        for (float s : {1.0f, 3.0f})
            MixWrapped(mix, d.snare, AtBeat(b0 + s), 0.45f);
        for (int e = 0; e < 8; ++e)
            MixWrapped(mix, e == 7 ? d.openHat : d.closedHat, AtBeat(b0 + e * 0.5f),
                       e % 2 ? 0.12f : 0.18f);
        const float root = roots[bar];
        for (int e = 0; e < 8; ++e) {
            float f = (e == 3 || e == 6) ? root * 2 : root;
            MixWrapped(mix, BassNote(f), AtBeat(b0 + e * 0.5f), 0.5f);
        }
        MixWrapped(mix, Stab(root * 2), AtBeat(b0), 0.22f);
        MixWrapped(mix, Stab(root * 2), AtBeat(b0 + 2.5f), 0.16f);
    }
}

// A short answering riff in the second and the fourth bar.
void MixRiff(std::vector<float>& mix) {
    const float riffF[4] = {523.25f, 440.0f, 523.25f, 587.33f};   // C5 A4 C5 D5
    const float riffG[4] = {587.33f, 659.26f, 587.33f, 493.88f};  // D5 E5 D5 B4
    for (int n = 0; n < 4; ++n) {
        MixWrapped(mix, Pluck(riffF[n]), AtBeat(4.0f + n), 0.16f);
        MixWrapped(mix, Pluck(riffG[n]), AtBeat(12.0f + n), 0.16f);
    }
}

// A driving rock loop: 120 beats per minute, four bars of A minor, F, C and G.
// Notes are mixed with wrap-around, so tails ring on into the start and the
// loop has no seam.
std::vector<float> MusicLoop() {
    std::vector<float> mix(static_cast<std::size_t>(kBeat * kBeats), 0.0f);
    Noise noise(0x51u);
    Drums drums;
    drums.kick = Kick();
    drums.snare = Snare(noise);
    drums.closedHat = Hat(noise, 0.018f);
    drums.openHat = Hat(noise, 0.09f);
    MixBars(mix, drums);
    MixRiff(mix);
    return mix;
}

// ---------------------------------------------------------------- car sounds

struct EngineVoice {
    float fundamental;  // whole hertz, even, so the loop and its half-rate burble close exactly
    float evenGain;     // weight of the even harmonics (low: a V8's odd-heavy bark)
    float burble;       // depth of the half-rate firing modulation
    float brightness;   // harmonic roll-off exponent (lower is brighter)
    float grit;         // share of filtered noise
};

// One second of engine at a steady rev; played looped and pitched by the car.
std::vector<float> EngineLoop(const EngineVoice& v, std::uint32_t seed) {
    std::vector<float> s = Silence(1.05f);
    Noise noise(seed);
    LowPass grit(900);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        float sum = 0;
        for (int k = 1; k <= 24; ++k) {
            if (v.fundamental * k > kRate * 0.45f) break;
            float amp = 1.0f / std::pow(static_cast<float>(k), v.brightness);
            if (k % 2 == 0) amp *= v.evenGain;
            sum += amp * static_cast<float>(std::sin(kTwoPi * v.fundamental * k * t + k * 0.7));
        }
        const float firing =
            0.5f + 0.5f * static_cast<float>(std::sin(kTwoPi * v.fundamental * 0.5 * t));
        sum *= 1 - v.burble + v.burble * firing;
        sum += v.grit * grit.Process(noise.Next()) * (0.6f + 0.4f * firing) * 4;
        s[i] = sum;
    }
    CrossfadeLoop(s, 0.05f);
    return s;
}

// Two tones at once through a soft square, as a car horn sounds.
std::vector<float> Horn(float f1, float f2, float seconds, std::uint32_t seed) {
    std::vector<float> s = Silence(seconds);
    LowPass lp(3200);
    Noise noise(seed);
    double p1 = 0, p2 = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float vib = 1 + 0.004f * std::sin(kTwoPi * 6 * t);
        p1 += f1 * vib / kRate;
        p2 += f2 * vib / kRate;
        float v = SoftSquare(p1, f1, 11) + SoftSquare(p2, f2, 11);
        v += 0.3f * noise.Next() * Exp(t, 0.02f);  // the blat of the diaphragm opening
        s[i] = lp.Process(v);
    }
    FadeEdges(s, 0.012f, 0.07f);
    return s;
}

// Metal grinding along a barrier or another car.
std::vector<float> Scrape() {
    const float length = 0.5f;
    std::vector<float> s = Silence(length);
    Noise noise(0x2Au);
    HighPass hp(900);
    LowPass lp(5200);
    double squeal = 0;
    float jitter = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        if (i % 300 == 0) jitter = 0.6f + 0.4f * std::fabs(noise.Next());
        const float grind = (0.65f + 0.35f * std::sin(kTwoPi * 23 * t)) * jitter;
        squeal += (2300 + 180 * std::sin(kTwoPi * 7 * t)) / kRate;
        float v = lp.Process(hp.Process(noise.Next())) * grind +
                  0.25f * static_cast<float>(std::sin(kTwoPi * squeal));
        s[i] = v * std::pow(1 - t / length, 1.5f);
    }
    FadeEdges(s, 0.008f, 0.03f);
    return s;
}

// The run-ending crash: a thump, a burst of debris, ringing metal and glass.
std::vector<float> Crash() {
    std::vector<float> s = Silence(1.4f);
    Noise noise(0xC0FFEEu);
    LowPass body(1800);
    const float partials[5] = {523, 1187, 1720, 2630, 3310};
    double thump = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        thump += (35 + 30 * Exp(t, 0.08f)) / kRate;
        float v = 1.2f * static_cast<float>(std::sin(kTwoPi * thump)) * Exp(t, 0.22f);
        v += 1.0f * body.Process(noise.Next()) * Exp(t, 0.35f) * 2.5f;
        float metal = 0;
        for (int k = 0; k < 5; ++k)
            metal += std::sin(kTwoPi * partials[k] * t + k) * Exp(t, 0.5f / (1 + k * 0.4f));
        v += 0.18f * metal;
        s[i] = v;
    }
    // Glass: short bright tinkles in the first half second.
    Noise pick(0x7157u);
    for (int n = 0; n < 14; ++n) {
        const int at = Samples(0.05f + 0.45f * std::fabs(pick.Next()));
        const float f = 3000 + 2500 * std::fabs(pick.Next());
        for (int i = 0; i < Samples(0.06f) && at + i < static_cast<int>(s.size()); ++i) {
            const float t = static_cast<float>(i) / kRate;
            s[at + i] += 0.12f * std::sin(kTwoPi * f * t) * Exp(t, 0.012f);
        }
    }
    FadeEdges(s, 0.001f, 0.2f);
    return s;
}

// The boost: rushing air over a low rumble, looped.
std::vector<float> BoostLoop() {
    std::vector<float> s = Silence(2.1f);
    Noise noise(0xB0057u);
    LowPass rushLow(1300);
    HighPass rushHigh(180);
    HighPass hiss(4200);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float n = noise.Next();
        float v =
            rushHigh.Process(rushLow.Process(n)) * 2.2f * (0.8f + 0.2f * std::sin(kTwoPi * 6 * t));
        v += 0.25f * hiss.Process(n);
        v += 0.45f * (std::sin(kTwoPi * 70 * t) + 0.5f * std::sin(kTwoPi * 140 * t));
        s[i] = v;
    }
    CrossfadeLoop(s, 0.1f);
    return s;
}

// ---------------------------------------------------------------- screens and zones

std::vector<float> Click() {
    std::vector<float> s = Silence(0.04f);
    Noise noise(0xC1u);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s[i] = (std::sin(kTwoPi * 1800 * t) + 0.3f * noise.Next()) * Exp(t, 0.005f);
    }
    FadeEdges(s, 0.0005f, 0.01f);
    return s;
}

// The near-pass chime: two bell notes a fourth apart.
std::vector<float> Chime() {
    std::vector<float> s = Silence(0.8f);
    auto bell = [&](float f, float start) {
        const int at = Samples(start);
        for (std::size_t i = static_cast<std::size_t>(at); i < s.size(); ++i) {
            const float t = static_cast<float>(static_cast<int>(i) - at) / kRate;
            s[i] += (std::sin(kTwoPi * f * t) +
                     0.3f * std::sin(kTwoPi * f * 2.76f * t) * Exp(t, 0.06f) +
                     0.1f * std::sin(kTwoPi * f * 5.4f * t) * Exp(t, 0.03f)) *
                    Exp(t, 0.18f);
        }
    };
    bell(1318.5f, 0);
    bell(1760.0f, 0.08f);
    FadeEdges(s, 0.001f, 0.1f);
    return s;
}

// The police siren: a wail up and down over two seconds. The mean pitch makes
// a whole number of cycles in the loop, so it closes without a jump.
std::vector<float> SirenLoop() {
    const float length = 2.0f;
    std::vector<float> s = Silence(length);
    const std::size_t n = s.size();
    LowPass lp(3000);
    double phase = 0;
    // Two passes: the first only settles the filter, so the kept pass ends
    // exactly as it begins.
    for (std::size_t i = 0; i < 2 * n; ++i) {
        const float t = static_cast<float>(i % n) / kRate;
        const float f = 950 - 350 * std::cos(kTwoPi * t / length);
        const float v = lp.Process(SoftSaw(phase, f, 6));
        if (i >= n) s[i - n] = v;
        phase += f / kRate;
    }
    return s;
}

struct Entry {
    std::string path;
    std::function<std::vector<float>()> build;
    float peak;
    std::size_t frames;  // what build makes: known without building it
};

// The length of a clip of `seconds`, less what a seamless loop of it blends away.
std::size_t Frames(float seconds, float loopBlend = 0) {
    const int n = Samples(seconds);
    return static_cast<std::size_t>(n - (loopBlend > 0 ? std::min(n / 2, Samples(loopBlend)) : 0));
}

// The samples of a clip: kept on disk from an earlier start, or built now (and kept).
std::vector<std::int16_t> Make(const Entry& e) {
    if (auto kept = SoundCache::Load(e.path, e.frames)) return std::move(*kept);
    std::vector<std::int16_t> pcm = ToPcm(e.build(), e.peak);
    SoundCache::Store(e.path, pcm);
    return pcm;
}

std::string Named(const char* name) {
    return std::string(kSoundFolder) + name;
}

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e;
        auto add = [&](std::string path, std::function<std::vector<float>()> build, float peak,
                       std::size_t frames) {
            e.push_back({std::move(path), std::move(build), peak, frames});
        };
        add(Named(MusicName::BGMName), MusicLoop, 0.55f, Frames(8.0f));
        add(Named(MusicName::click), Click, 0.5f, Frames(0.04f));
        add(
            Named(MusicName::Car_Horn2), [] { return Horn(415.3f, 523.25f, 0.8f, 3); }, 0.5f,
            Frames(0.8f));
        add(
            Named(MusicName::medium_horn_0), [] { return Horn(392.0f, 493.88f, 0.45f, 4); }, 0.45f,
            Frames(0.45f));
        add(
            Named(MusicName::medium_horn_1), [] { return Horn(349.23f, 440.0f, 0.55f, 5); }, 0.45f,
            Frames(0.55f));
        add(Named(MusicName::ZQ), Scrape, 0.6f, Frames(0.5f));
        add(Named(MusicName::Collsion), Crash, 0.9f, Frames(1.4f));
        add(Named(MusicName::dq), BoostLoop, 0.5f, Frames(2.1f, 0.1f));
        add(MusicName::CC, Chime, 0.6f, Frames(0.8f));
        const EngineVoice voices[kEngineVariants] = {
            {240, 0.8f, 0.25f, 1.2f, 0.05f},  // smooth four-cylinder
            {200, 0.35f, 0.6f, 1.0f, 0.08f},  // burbling V8
            {300, 0.6f, 0.3f, 0.8f, 0.04f},   // high-revving six
        };
        for (int v = 0; v < kEngineVariants; ++v) {
            EngineVoice voice = voices[v];
            add(
                EnginePath(v), [voice, v] { return EngineLoop(voice, 0xE0u + v); }, 0.45f,
                Frames(1.05f, 0.05f));
        }
        add(kSirenPath, SirenLoop, 0.45f, Frames(2.0f));
        return e;
    }();
    return entries;
}

}  // namespace

std::string EnginePath(int variant) {
    variant = ((variant % kEngineVariants) + kEngineVariants) % kEngineVariants;
    return Named("engine_") + std::to_string(variant);
}

std::vector<std::string> NamedSoundPaths() {
    return {Named(MusicName::BGMName),
            Named(MusicName::click),
            Named(MusicName::Car_Horn2),
            Named(MusicName::medium_horn_0),
            Named(MusicName::medium_horn_1),
            Named(MusicName::ZQ),
            Named(MusicName::Collsion),
            Named(MusicName::dq),
            MusicName::CC};
}

std::vector<std::string> AllPaths() {
    std::vector<std::string> paths;
    for (const Entry& e : Entries())
        paths.push_back(e.path);
    return paths;
}

engine::AudioClipPtr Synthesise(const std::string& path) {
    for (const Entry& e : Entries())
        if (e.path == path) return ToClip(e.path, e.build(), e.peak);
    return nullptr;
}

std::size_t DeclaredFrames(const std::string& path) {
    for (const Entry& e : Entries())
        if (e.path == path) return e.frames;
    return 0;
}

void Register() {
    // Each clip's samples are made the first time a sound output asks for
    // them; a run without one makes none.
    for (const Entry& e : Entries())
        engine::Resources::RegisterFactory(e.path, [&e]() -> engine::Asset {
            return engine::AudioClip::CreateDeferred(e.path, 1, kRate, e.frames,
                                                     [&e] { return Make(e); });
        });
}

}  // namespace content::sounds
