#pragma once
#include "engine/storage/FileOps.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/PrefsStore.h"

#include <string>

namespace engine {

/// Where the game reaches its two stores. Until Open is called both are memory-only
/// stores that never touch disk, so headless runs and tests need no data folder.
class Storage {
public:
    static constexpr const char* PrefsFileName = "prefs.json";
    static constexpr const char* FileStoreFileName = "filestore.json";

    /// Creates dataDir (mode 0700) when missing and loads both stores from it,
    /// closing any stores opened before. False when the folder could not be made;
    /// the stores are still opened there and every save reports its failure.
    static bool Open(const std::string& dataDir, FileOps& ops = FileOps::System());
    /// Saves whatever is pending in both stores, then goes back to fresh, empty
    /// memory-only stores. References from Prefs() and Files() die here. False when
    /// a save failed.
    static bool Close();
    static bool IsOpen();

    static PrefsStore& Prefs();
    static FileStore& Files();
};

}  // namespace engine
