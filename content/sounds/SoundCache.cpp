/*
 * Keeps synthesised clips as files between runs. SetFolder has to come first: while the folder is
 * empty, Load finds nothing and Store writes nothing. Both reach a clip's file through PathOf, so
 * they agree on its name, and Load accepts only the exact layout that Store writes.
 */
#include "content/sounds/SoundCache.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log/Debug.h"
#include "engine/storage/AtomicFile.h"

namespace content::sounds {

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
// A file: this tag, the sample count (32-bit, little end first), then the
// 16-bit samples, little end first.
constexpr char kTag[8] = {'c', 'r', 's', 'o', 'u', 'n', 'd', '1'};
constexpr std::size_t kHeader = sizeof kTag + 4;
}  // namespace

void SoundCache::SetFolder(std::string folder) {
    Folder() = std::move(folder);
}

const std::string& SoundCache::folder() {
    return Folder();
}

std::string SoundCache::PathOf(const std::string& clipName) {
    std::string file;
    // Slashes are replaced as well, so the name stays a single file: with the folder "cache",
    // "Sound/siren" becomes cache/sounds-v1/Sound_siren.pcm.
    for (char c : clipName) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        file += plain ? c : '_';
    }
    return Folder() + "/sounds-v" + std::to_string(kVersion) + "/" + file + ".pcm";
}

std::optional<std::vector<std::int16_t>> SoundCache::Load(const std::string& clipName,
                                                          std::size_t samples) {
    if (Folder().empty()) return std::nullopt;
    const std::string path = PathOf(clipName);
    std::ifstream in(path, std::ios::binary);
    // A clip not kept yet is an ordinary case, so it gives no warning.
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::uint32_t count =
        bytes.size() >= kHeader
            ? static_cast<std::uint32_t>(b[8] | (b[9] << 8) | (b[10] << 16) | (b[11] << 24))
            : 0;
    // The size is tested first. A file shorter than the 12-byte header got count 0 and fails here,
    // so memcmp never reads past its end. Three samples need exactly 12 + 3 * 2 = 18 bytes.
    if (bytes.size() != kHeader + std::size_t{count} * 2 ||
        std::memcmp(b, kTag, sizeof kTag) != 0 || count != samples) {
        engine::Debug::LogWarning("sound cache: {} is not a kept '{}' clip; making it again", path,
                                  clipName);
        return std::nullopt;
    }
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(b[kHeader + 2 * i] | (b[kHeader + 2 * i + 1] << 8));
    return out;
}

void SoundCache::Store(const std::string& clipName, const std::vector<std::int16_t>& samples) {
    if (Folder().empty()) return;
    std::string bytes(kTag, sizeof kTag);
    const auto count = static_cast<std::uint32_t>(samples.size());
    for (int k = 0; k < 4; ++k)
        bytes += static_cast<char>((count >> (8 * k)) & 0xff);
    bytes.reserve(kHeader + samples.size() * 2);
    for (std::int16_t s : samples) {
        // Split as unsigned, so a negative sample keeps its bit pattern: -2 is 0xFFFE and is
        // written as FE, FF.
        const auto u = static_cast<std::uint16_t>(s);
        bytes += static_cast<char>(u & 0xff);
        bytes += static_cast<char>(u >> 8);
    }
    const std::string path = PathOf(clipName);
    // The version folder must exist before the write. The result is reused, so the warning carries
    // the error of whichever step failed.
    auto r = engine::AtomicFile::EnsureDirectory(path.substr(0, path.rfind('/')));
    if (r) r = engine::AtomicFile::Write(path, bytes);
    if (!r) engine::Debug::LogWarning("sound cache: could not keep '{}': {}", clipName, r.error);
}

}  // namespace content::sounds
