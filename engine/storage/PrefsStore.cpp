/*
 * Puts typed int, float and string access over one KeyValueStore. Every method hands straight on
 * to store_, which holds the values, the path and the unsaved state, so nothing is cached here.
 */
#include "engine/storage/PrefsStore.h"

namespace engine {

namespace {
// The kinds passed to the store by both constructors; an accessor for another type would need its
// Kind added here.
constexpr auto kKinds = {KeyValueStore::Kind::Int, KeyValueStore::Kind::Float,
                         KeyValueStore::Kind::String};
}

PrefsStore::PrefsStore() : store_("PrefsStore", "", kKinds, FileOps::System()) {}
// store_ keeps a reference to ops, not a copy, so ops must outlive this object.
PrefsStore::PrefsStore(std::string path, FileOps& ops)
    : store_("PrefsStore", std::move(path), kKinds, ops) {}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    return store_.Get<int>(key, defaultValue);
}
void PrefsStore::SetInt(const std::string& key, int value) {
    store_.Set(key, value);
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    return store_.Get<float>(key, defaultValue);
}
// The argument's type picks the variant alternative: 2.0f is kept as a Float, so GetInt on that
// key then gives its default.
void PrefsStore::SetFloat(const std::string& key, float value) {
    store_.Set(key, value);
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return store_.Get<std::string>(key, defaultValue);
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    store_.Set(key, value);
}

bool PrefsStore::HasKey(const std::string& key) const {
    return store_.HasKey(key);
}
void PrefsStore::DeleteKey(const std::string& key) {
    store_.DeleteKey(key);
}
void PrefsStore::DeleteAll() {
    store_.DeleteAll();
}
bool PrefsStore::Save() {
    return store_.Write();
}
bool PrefsStore::CanSave() const {
    return store_.CanSave();
}
bool PrefsStore::HasUnsavedChanges() const {
    return store_.IsDirty();
}
const std::string& PrefsStore::Path() const {
    return store_.Path();
}

}  // namespace engine
