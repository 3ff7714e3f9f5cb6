#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/Set.h"

/// Owns the settings for the whole process and applies the two switches to
/// the live objects they govern: registered sound sources follow the mute
/// setting, registered mirror objects the mirror setting. Entries whose
/// objects went away with their scene stay in the lists and are skipped.
class SetManager {
public:
    /// The live manager; set by the constructor, never cleared by the game.
    static inline SetManager* Instance = nullptr;

    /// Loads the settings. Every process starts with camera anchor 0 (stored at
    /// once) and tilt control (in memory only: the stored control type stays
    /// until the player picks one again).
    SetManager();
    ~SetManager();
    SetManager(const SetManager&) = delete;
    SetManager& operator=(const SetManager&) = delete;

    Set set;
    /// Sound sources that follow the mute setting.
    std::vector<engine::Weak<engine::AudioSource>> audioList;
    /// Mirror objects of the current run.
    std::vector<engine::Weak<engine::GameObject>> mirrorList;

    /// Registers a sound source that follows the mute setting.
    void AddAudio(engine::AudioSource* source);

    bool SoundMute() const { return set.mute; }
    /// Stores the setting and mutes or unmutes every registered source.
    void SetSoundMute(bool value) { SetMetu(value); }
    /// Mutes (b true) or unmutes every registered source that still exists, then stores b.
    void SetMetu(bool b);
    /// Silences the whole of the game's sound while the setting says so, and
    /// lets it be heard otherwise (each scene's sound manager calls it too).
    void ApplyMute() const;

    bool UseMirrors() const { return set.useMirrors; }
    /// Only stores the setting; SetUseMirrors applies it where the mirrors
    /// should change at once (the pause screen), else the next run applies it.
    void UseMirrors(bool value) { set.SetUseMirrors(value); }
    /// Shows (b true) or hides every registered mirror object that still exists.
    void SetUseMirrors(bool b);

    int CameraType() const { return set.CameraPoint(); }
    void SetCameraType(int value) { set.SetCameraPoint(value); }
    int ControlType() const { return set.ControlType(); }
    void SetControlType(int value) { set.SetControlType(value); }

    /// Frees the live manager so a test can start from a fresh process state.
    static void ResetInstance();
};
