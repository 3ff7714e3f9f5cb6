#pragma once
#include "engine/storage/FileOps.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreColor.h"

#include <string>

namespace engine {

/// The file-backed key-value store of bool, int and colour values (settings, cars,
/// maps). Values live in memory; Flush writes them all.
class FileStore {
public:
    /// A store kept in memory only; Flush has nothing to write and succeeds.
    FileStore();
    /// Reads the file at path now; a missing file is a first start, an unreadable
    /// one is set aside and reported (see KeyValueStore).
    explicit FileStore(std::string path, FileOps& ops = FileOps::System());

    /// The value of key, or defaultValue when it is absent or holds another type.
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    void SetBool(const std::string& key, bool value);
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    StoreColor GetColor(const std::string& key, const StoreColor& defaultValue = {}) const;
    void SetColor(const std::string& key, const StoreColor& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    /// Writes every value to disk atomically. False when that failed (logged); the
    /// changes then stay pending and the next Flush tries again.
    bool Flush();
    /// False when the file could neither be read nor moved aside; nothing is
    /// then written over it this session.
    bool CanSave() const;
    /// True while some change has not reached disk.
    bool HasUnsavedChanges() const;
    /// The file behind the store; empty for a memory-only store.
    const std::string& Path() const;

private:
    KeyValueStore store_;
};

}  // namespace engine
