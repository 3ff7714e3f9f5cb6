#include "engine/resources/Resources.h"

#include <map>

#include "engine/log/Debug.h"

namespace engine {

namespace {

struct Entry {
    Asset asset;
    Resources::Factory factory;  // set until the first load runs it
    bool loading = false;
};

std::map<std::string, Entry, std::less<>>& Registry() {
    static std::map<std::string, Entry, std::less<>> r;
    return r;
}

}  // namespace

bool Resources::Register(const std::string& path, Asset asset) {
    if (path.empty()) {
        Debug::LogError("Resources: an asset needs a path");
        return false;
    }
    if (asset.empty()) {
        Debug::LogError("Resources: no asset given for '{}'", path);
        return false;
    }
    Registry()[path] = Entry{std::move(asset), nullptr, false};
    return true;
}

bool Resources::RegisterFactory(const std::string& path, Factory factory) {
    if (path.empty() || !factory) {
        Debug::LogError("Resources: a factory needs a path and a function ('{}')", path);
        return false;
    }
    Registry()[path] = Entry{Asset(), std::move(factory), false};
    return true;
}

bool Resources::Has(std::string_view path) {
    return Registry().find(path) != Registry().end();
}

Asset Resources::Load(std::string_view path) {
    auto& reg = Registry();
    auto it = reg.find(path);
    if (it == reg.end()) return {};
    if (!it->second.factory) return it->second.asset;
    if (it->second.loading) {
        Debug::LogError("Resources: '{}' asked for itself while being made", path);
        return {};
    }
    // The factory may register or load other paths, which can move map nodes
    // around: keep the key and look the entry up again afterwards.
    std::string key(path);
    Factory make = it->second.factory;
    it->second.loading = true;
    Asset made = make();
    auto again = reg.find(key);
    // Cleared or registered anew meanwhile: hand out what was made, keep the newer entry.
    if (again == reg.end() || !again->second.loading) return made;
    again->second.loading = false;
    again->second.factory = nullptr;
    again->second.asset = made;
    if (made.empty()) Debug::LogWarning("Resources: the factory for '{}' made nothing", key);
    return made;
}

void Resources::Clear() {
    Registry().clear();
}

}  // namespace engine
