#pragma once
#include <optional>
#include <string>
#include <string_view>

/// Files of the cross-promotion cache: "WL.wat" and one picture per promoted
/// game, all in the game's own cache folder. Names come from the server, so
/// only "WL.wat" and picture names (letters, digits, '_' and '-', at most 64,
/// then .png, .jpg or .jpeg) are ever used; every file is opened relative to
/// the folder without following symlinks, and written under a temporary name
/// that replaces the old file only once it is complete.
class FileManager {
public:
    /// The cache file of the configuration.
    static constexpr const char* CacheFile = "WL.wat";
    /// Largest file read back from the cache.
    static constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;

    /// The game's cache folder; set at start-up. Empty: no files at all.
    static void SetFolder(std::string folder);
    static const std::string& Folder();

    /// Whether name may be a picture file's name.
    static bool IsPictureName(std::string_view name);
    /// The cache folder joined with a promoted game's picture file name; empty
    /// (logged) when filename is no picture name (the cache file's own name
    /// included, so no document can name it) or no folder is set.
    static std::string PathForFile(const std::string& filename);
    /// Where the configuration is cached ("WL.wat" in the cache folder);
    /// empty when no folder is set.
    static std::string CachePath();
    /// Writes all bytes to path (a PathForFile or CachePath path) through a
    /// temporary file and a rename. False (logged) when refused or not written.
    static bool SaveNativeFile(std::string_view bytes, const std::string& path);
    /// The whole content of filePath (a PathForFile or CachePath path); none
    /// (logged) when it is missing, refused, not a regular file or over kMaxFileBytes.
    static std::optional<std::string> ReadFile(const std::string& filePath);
    /// Downloads url (at most 2 MB) and, once it has arrived whole and holds
    /// a PNG or JPEG picture, writes it to filePath and sets
    /// AdsWL::bUpdateImageToBtn. A failed download writes nothing, so the
    /// picture already there stays.
    static void DownloadFile(const std::string& url, const std::string& filePath);
};
