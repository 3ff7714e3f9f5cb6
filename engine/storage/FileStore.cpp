/*
 * Gives a KeyValueStore limited to three kinds of value a typed interface; the values, the dirty
 * flag and the file handling all live in that store.
 */
#include "engine/storage/FileStore.h"

namespace engine {

namespace {
// Loading accepts only these kinds: an entry such as {"float": 1.5} counts as bad and is left out.
// A setter for a new type needs its kind added here, or its saved values would not load back.
constexpr auto kKinds = {KeyValueStore::Kind::Bool, KeyValueStore::Kind::Int,
                         KeyValueStore::Kind::Color};
}

// With an empty path the store skips loading, and a write just clears the dirty flag.
FileStore::FileStore() : store_("FileStore", "", kKinds, FileOps::System()) {}
FileStore::FileStore(std::string path, FileOps& ops)
    : store_("FileStore", std::move(path), kKinds, ops) {}

bool FileStore::GetBool(const std::string& key, bool defaultValue) const {
    return store_.Get<bool>(key, defaultValue);
}
void FileStore::SetBool(const std::string& key, bool value) {
    store_.Set(key, value);
}

int FileStore::GetInt(const std::string& key, int defaultValue) const {
    return store_.Get<int>(key, defaultValue);
}
void FileStore::SetInt(const std::string& key, int value) {
    store_.Set(key, value);
}

StoreColor FileStore::GetColor(const std::string& key, const StoreColor& defaultValue) const {
    return store_.Get<StoreColor>(key, defaultValue);
}
void FileStore::SetColor(const std::string& key, const StoreColor& value) {
    store_.Set(key, value);
}

bool FileStore::HasKey(const std::string& key) const {
    return store_.HasKey(key);
}
void FileStore::DeleteKey(const std::string& key) {
    store_.DeleteKey(key);
}
bool FileStore::Flush() {
    return store_.Write();
}
bool FileStore::CanSave() const {
    return store_.CanSave();
}
bool FileStore::HasUnsavedChanges() const {
    return store_.IsDirty();
}
const std::string& FileStore::Path() const {
    return store_.Path();
}

}  // namespace engine
