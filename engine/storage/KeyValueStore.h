#pragma once
#include "engine/storage/FileOps.h"
#include "engine/storage/StoreColor.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

/// Typed values kept in memory and written as one readable JSON file, each entry
/// tagged with its type. The shared machinery behind PrefsStore and FileStore, each
/// of which allows only some of the kinds.
class KeyValueStore {
public:
    /// Alternatives in the order of Kind.
    using Value = std::variant<bool, int, float, std::string, StoreColor>;
    enum class Kind { Bool, Int, Float, String, Color };

    /// storeName labels log messages. An empty path keeps the store in memory only;
    /// otherwise the file is read now (a missing file is a first start).
    KeyValueStore(std::string storeName, std::string path, std::initializer_list<Kind> kinds,
                  FileOps& ops);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The stored value when key holds a T; otherwise def (a wrong kind is logged
    /// once per key until the key is written again).
    template <typename T>
    T Get(const std::string& key, T def) const {
        const Value* v = Find(key, KindOf<T>());
        return v ? std::get<T>(*v) : def;
    }
    /// Stores value under key, replacing whatever kind was there.
    void Set(const std::string& key, Value value);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes every value to the file when something changed since the last good
    /// write. False when the write failed; the changes then stay pending. The
    /// first failure of a session is also posted to StorageNotices.
    bool Write();
    /// False when the file could neither be read nor moved aside: saving over it
    /// could destroy the only copy, so nothing is written this session.
    bool CanSave() const { return canSave_; }
    bool IsDirty() const { return dirty_; }
    bool IsPersistent() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }

    static const char* KindName(Kind kind);

private:
    template <typename T>
    static constexpr Kind KindOf() {
        if constexpr (std::is_same_v<T, bool>)
            return Kind::Bool;
        else if constexpr (std::is_same_v<T, int>)
            return Kind::Int;
        else if constexpr (std::is_same_v<T, float>)
            return Kind::Float;
        else if constexpr (std::is_same_v<T, std::string>)
            return Kind::String;
        else {
            static_assert(std::is_same_v<T, StoreColor>, "not a storable type");
            return Kind::Color;
        }
    }
    const Value* Find(const std::string& key, Kind wanted) const;
    bool Allows(Kind kind) const { return (allowed_ & (1u << static_cast<unsigned>(kind))) != 0; }
    void Load();
    /// Reads the whole open file into text; what went wrong, or "".
    std::string ReadAll(int fd, std::string& text);
    /// Parses text into values_; what makes the whole file unusable, or "".
    std::string Parse(const std::string& text, std::vector<std::string>& badEntries);
    void TellPlayer(const std::string& what);
    std::string Serialize() const;
    /// Moves an unreadable file aside under a name no earlier copy uses; returns that name or "".
    std::string KeepAside(int& err);
    void RemoveLeftoverTemps();

    std::string name_;
    std::string path_;
    unsigned allowed_ = 0;
    FileOps& ops_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool canSave_ = true;
    bool playerTold_ = false;
    mutable std::set<std::string> warnedKeys_;
};

}  // namespace engine
