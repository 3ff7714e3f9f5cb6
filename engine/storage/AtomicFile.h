#pragma once
#include "engine/storage/FileOps.h"

#include <string>
#include <string_view>

namespace engine {

/// Replaces whole files so that a crash or kill at any moment leaves either the
/// complete old content or the complete new content on disk, never a mix.
class AtomicFile {
public:
    struct Result {
        bool ok = true;
        /// What failed, with the file name and the system's error text; empty on success.
        std::string error;

        explicit operator bool() const { return ok; }
    };

    /// Writes bytes to a fresh temp file (mode 0600) beside path, syncs it, renames it
    /// over path and syncs the folder. Creates the folder (mode 0700) when missing.
    /// On failure the old file is untouched and no temp file is left behind.
    static Result Write(const std::string& path, std::string_view bytes,
                        FileOps& ops = FileOps::System());

    /// Creates dir and any missing parents with mode 0700; an existing dir is fine.
    static Result EnsureDirectory(const std::string& dir, FileOps& ops = FileOps::System());

    /// Every temp file made for path starts with this; a process killed mid-write
    /// leaves one behind, which the next load of path clears away.
    static std::string TempPrefix(const std::string& path);
};

}  // namespace engine
