#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Synthesised clips kept on disk, so that each is built once and later
/// starts read it back. The files live in a folder named after the version
/// of the synthesis: a change to how a sound is made bumps kVersion, and the
/// old files are simply no longer looked at.
namespace content::sounds {

class SoundCache {
public:
    static constexpr int kVersion = 1;

    /// The folder to keep the files under (the game's cache folder); empty
    /// keeps nothing on disk.
    static void SetFolder(std::string folder);
    static const std::string& folder();
    /// The file of one clip (its resource path made into a file name).
    static std::string PathOf(const std::string& clipName);

    /// The kept samples of a clip, when a file of exactly `samples` samples
    /// is there; a damaged or foreign file is reported and ignored.
    static std::optional<std::vector<std::int16_t>> Load(const std::string& clipName,
                                                         std::size_t samples);
    /// Keeps the samples of a clip; a failure is reported and loses nothing
    /// (the clip is simply made again next time).
    static void Store(const std::string& clipName, const std::vector<std::int16_t>& samples);
};

}  // namespace content::sounds
