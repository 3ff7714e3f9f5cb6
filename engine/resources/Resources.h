#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/Asset.h"

namespace engine {

/// The registry from resource path ("PoliceCar", "Audio/CC") to asset that
/// content fills at start-up. Paths match exactly (case included). An asset
/// can be registered ready-made or as a factory that makes it on the first
/// load (sound clips are synthesised only when first asked for); the result
/// is kept, so a factory runs at most once. Process-wide, main thread only.
class Resources {
public:
    using Factory = std::function<Asset()>;

    /// Stores asset under path, replacing whatever was there. An empty path
    /// or an empty asset is refused (logged).
    static bool Register(const std::string& path, Asset asset);
    /// Stores a maker for the asset under path, replacing whatever was there.
    static bool RegisterFactory(const std::string& path, Factory factory);
    /// True when path is registered (loaded or not).
    static bool Has(std::string_view path);
    /// The asset under path; empty for an unknown or empty path, or when its
    /// factory made nothing.
    static Asset Load(std::string_view path);
    /// The asset under path when it is a T (AudioClip, Prefab, Texture); nullptr otherwise.
    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return Load(path).As<T>();
    }
    /// Forgets every path (tests start from an empty registry).
    static void Clear();
};

}  // namespace engine
