#pragma once
#include "engine/storage/FileOps.h"
#include "engine/storage/KeyValueStore.h"

#include <string>

namespace engine {

/// The engine's own key-value store of int, float and string values (the player
/// profile, the consent answers). Values live in memory; Save writes them all.
class PrefsStore {
public:
    /// A store kept in memory only; Save has nothing to write and succeeds.
    PrefsStore();
    /// Reads the file at path now; a missing file is a first start, an unreadable
    /// one is set aside and reported (see KeyValueStore).
    explicit PrefsStore(std::string path, FileOps& ops = FileOps::System());

    /// The value of key, or defaultValue when it is absent or holds another type.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes every value to disk atomically. False when that failed (logged); the
    /// changes then stay pending and the next Save tries again.
    bool Save();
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
