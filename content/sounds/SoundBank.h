#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

/// The game's sound clips, synthesised into PCM the first time a sound
/// output plays them, and kept on disk for the next start (SoundCache).
namespace content::sounds {

/// Folder prefix of every named sound: the sound manager's `ResDir`.
constexpr const char* kSoundFolder = "Sound/";
/// The police siren loop.
constexpr const char* kSirenPath = "Sound/siren";
/// Number of distinct engine loops the car models share.
constexpr int kEngineVariants = 3;

/// Resource path of engine loop `variant` (wrapped into 0 .. kEngineVariants - 1).
std::string EnginePath(int variant);
/// Resource paths of the clips played by name through the sound manager and
/// the pass chime, in a stable order.
std::vector<std::string> NamedSoundPaths();
/// Every clip path registered by Register.
std::vector<std::string> AllPaths();
/// Builds the clip of one path now; nullptr for a path that is not ours.
engine::AudioClipPtr Synthesise(const std::string& path);
/// The length in frames the bank gives the clip of a path (0 for a path not ours).
std::size_t DeclaredFrames(const std::string& path);
/// Registers a factory for every clip with the resources. A clip made there
/// builds its samples the first time they are asked for (see SoundCache).
void Register();

}  // namespace content::sounds
