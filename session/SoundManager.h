#pragma once
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

namespace engine {
class AudioSource;
}

/// Plays the background music and the named sound effects of a scene: short
/// effects on one shared source (a new one cuts off the last), positional
/// ones on temporary sources that overlap freely. Every sound is loaded by
/// name from the resource cache under the folder prefix `ResDir`.
class SoundManager : public engine::Component {
public:
    static constexpr const char* STR_MUTE = "Mute";
    /// Logged when a sound name has no clip.
    static constexpr const char* MissingClipError = "路径存在错误";

    /// The live instance; set when it wakes (so clips can be looked up by
    /// objects woken with it) and again when it starts.
    static inline SoundManager* Instance = nullptr;

    /// Effects and music are suppressed; taken from the settings at start.
    /// While there are settings their flag is what counts, so switching sound
    /// on or off is heard at once, in either direction.
    bool mute = false;
    /// The music source, made at start; loops.
    engine::Weak<engine::AudioSource> musicAudioCSource;
    /// The shared effect source, made at start.
    engine::Weak<engine::AudioSource> btnAudioSource;
    /// Resource folder prefix of every named sound (authored).
    std::string ResDir;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// One effect on the shared source.
    void PlayAudio(const std::string& name);
    /// One effect at a world position on a temporary source.
    void PlayAudio(const std::string& name, engine::Vec3 position);
    /// Loads and plays a music clip (a missing one keeps the previous clip).
    void PlayBGM(const std::string& name);
    /// Plays or stops the current music according to `mute`.
    void PlayBGM();
    /// Clears the music clip and stops.
    void StopBGM();
    bool Mute() const { return Muted(); }
    /// Writing true also stops the music.
    void SetMute(bool value);
    float BGMVolume() const;
    void SetBGMVolume(float volume);
    bool isBGMPlaying() const;

    /// The clip of a sound name (`ResDir` + name); nullptr when there is none.
    engine::AudioClipPtr LoadClip(const std::string& name) const;

private:
    /// The settings' mute flag where there are settings, else `mute`.
    bool Muted() const;
    /// LoadClip, logging a missing clip.
    engine::AudioClipPtr LoadOrReport(const std::string& name) const;
};
