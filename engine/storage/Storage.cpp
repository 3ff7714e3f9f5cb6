/*
 * Owns the process's single pair of stores and swaps both together. They start memory-only, Open
 * replaces them with file-backed ones, and Close saves and puts empty ones back.
 */
#include "engine/storage/Storage.h"

#include <memory>

#include "engine/log/Debug.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

namespace {
struct StorageState {
    std::unique_ptr<PrefsStore> prefs = std::make_unique<PrefsStore>();
    std::unique_ptr<FileStore> files = std::make_unique<FileStore>();
    bool open = false;
};
StorageState& State() {
    static StorageState s;
    return s;
}
}  // namespace

bool Storage::Open(const std::string& dataDir, FileOps& ops) {
    // Closing first writes pending changes before the files are read again, so reopening the same
    // folder sees them. It happens even when dataDir is empty.
    Close();
    if (dataDir.empty()) {
        Debug::LogError("Storage: no data folder given; keeping the stores in memory only");
        return false;
    }
    AtomicFile::Result dir = AtomicFile::EnsureDirectory(dataDir, ops);
    if (!dir) Debug::LogError("Storage: cannot use data folder '{}': {}", dataDir, dir.error);
    // Both "saves" and "saves/" lead to "saves/prefs.json".
    const std::string base = dataDir.empty() || dataDir.back() == '/' ? dataDir : dataDir + "/";
    StorageState& s = State();
    s.prefs = std::make_unique<PrefsStore>(base + PrefsFileName, ops);
    s.files = std::make_unique<FileStore>(base + FileStoreFileName, ops);
    s.open = true;
    return static_cast<bool>(dir);
}

bool Storage::Close() {
    StorageState& s = State();
    bool ok = s.prefs->Save();
    // Flush stands left of && so that the file store is written even when saving the prefs failed.
    ok = s.files->Flush() && ok;
    s.prefs = std::make_unique<PrefsStore>();
    s.files = std::make_unique<FileStore>();
    s.open = false;
    return ok;
}

bool Storage::IsOpen() {
    return State().open;
}
PrefsStore& Storage::Prefs() {
    return *State().prefs;
}
FileStore& Storage::Files() {
    return *State().files;
}

}  // namespace engine
