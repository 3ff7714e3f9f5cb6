/*
 * Two audio sources are made on the manager's own object at start, and sounds are turned from
 * names into clips through the resource manager just before they play. Where there is a settings
 * object its flag decides what is muted, and the playing methods ask Muted() on each call instead
 * of remembering the answer. Instance is set on waking so that clips can be looked up early, but
 * music and button sounds have no source to play on until Start has run.
 */
#include "session/SoundManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Debug.h"
#include "engine/storage/Storage.h"
#include "foundation/MusicName.h"
#include "foundation/ResManager.h"
#include "foundation/SetManager.h"

void SoundManager::Awake() {
    Instance = this;
}

void SoundManager::Start() {
    Instance = this;
    auto* music = gameObject()->AddComponent<engine::AudioSource>();
    music->loop = true;
    music->playOnAwake = false;
    musicAudioCSource = music;
    auto* effects = gameObject()->AddComponent<engine::AudioSource>();
    effects->loop = false;
    effects->playOnAwake = false;
    effects->volume = 1;
    // The buttons still click on a screen that has frozen the world's sound.
    effects->ignoreListenerPause = true;
    btnAudioSource = effects;
    if (auto* settings = SetManager::Instance) {
        settings->AddAudio(music);
        settings->AddAudio(effects);
    }

    // The local copy is taken from the settings, or read from storage when there are none, before
    // the music below is stopped or started.
    mute = SetManager::Instance ? SetManager::Instance->SoundMute()
                                : engine::Storage::Files().GetBool(STR_MUTE, false);
    // A scene starts with the world's sound running and heard or not by the setting.
    engine::AudioListener::SetPause(false);
    if (SetManager::Instance) SetManager::Instance->ApplyMute();
    if (mute) StopBGM();
    // Called even when muted: the clip is then set without being played, so a later PlayBGM() has
    // something to start.
    PlayBGM(MusicName::BGMName);
}

void SoundManager::OnDestroy() {
    // A newer manager may already have replaced this one, and its registration must survive.
    if (Instance == this) Instance = nullptr;
}

engine::AudioClipPtr SoundManager::LoadClip(const std::string& name) const {
    if (!ResManager::Instance) return nullptr;
    return ResManager::Instance->LoadResource(ResDir + name).As<engine::AudioClip>();
}

engine::AudioClipPtr SoundManager::LoadOrReport(const std::string& name) const {
    engine::AudioClipPtr clip = LoadClip(name);
    if (!clip) engine::Debug::LogError("{} {}", MissingClipError, ResDir + name);
    return clip;
}

bool SoundManager::Muted() const {
    return SetManager::Instance ? SetManager::Instance->SoundMute() : mute;
}

void SoundManager::PlayAudio(const std::string& name) {
    if (Muted()) return;
    engine::AudioClipPtr clip = LoadOrReport(name);
    if (!clip) return;
    if (auto* src = btnAudioSource.get()) {
        src->clip = clip;
        src->Play();
    }
}

void SoundManager::PlayAudio(const std::string& name, engine::Vec3 position) {
    if (Muted()) return;
    engine::AudioClipPtr clip = LoadOrReport(name);
    if (!clip) return;
    engine::AudioSource::PlayClipAtPoint(clip, position);
}

void SoundManager::PlayBGM(const std::string& name) {
    engine::AudioSource* music = musicAudioCSource.get();
    // When the load fails the source keeps its old clip, and that one is played below.
    if (engine::AudioClipPtr clip = LoadOrReport(name)) {
        if (music) music->clip = clip;
    }
    if (!Muted() && music && music->clip) music->Play();
}

void SoundManager::PlayBGM() {
    engine::AudioSource* music = musicAudioCSource.get();
    if (!music || !music->clip) return;
    if (Muted())
        music->Stop();
    else
        music->Play();
}

void SoundManager::StopBGM() {
    if (auto* music = musicAudioCSource.get()) {
        // Without a clip PlayBGM() does nothing until a name is loaded again; SetMute keeps the
        // clip.
        music->clip = nullptr;
        music->Stop();
    }
}

// Writing false starts nothing by itself; PlayBGM() has to follow.
void SoundManager::SetMute(bool value) {
    mute = value;
    if (mute)
        if (auto* music = musicAudioCSource.get()) music->Stop();
}

float SoundManager::BGMVolume() const {
    auto* music = musicAudioCSource.get();
    return music ? music->volume : 0;
}

void SoundManager::SetBGMVolume(float volume) {
    if (auto* music = musicAudioCSource.get()) music->volume = volume;
}

bool SoundManager::isBGMPlaying() const {
    auto* music = musicAudioCSource.get();
    return music && music->isPlaying();
}
