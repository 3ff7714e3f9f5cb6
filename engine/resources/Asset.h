#pragma once
#include <memory>
#include <type_traits>
#include <variant>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"
#include "engine/render/Texture.h"

namespace engine {

/// What a resource path names: a sound clip, a model template, a picture, or
/// nothing. Callers check the kind before use.
class Asset {
public:
    Asset() = default;
    Asset(AudioClipPtr clip) { Set(std::move(clip)); }
    Asset(std::shared_ptr<AudioClip> clip) { Set(AudioClipPtr(std::move(clip))); }
    Asset(PrefabPtr prefab) { Set(std::move(prefab)); }
    Asset(std::shared_ptr<Prefab> prefab) { Set(PrefabPtr(std::move(prefab))); }
    Asset(TexturePtr texture) { Set(std::move(texture)); }
    Asset(std::shared_ptr<Texture> texture) { Set(TexturePtr(std::move(texture))); }

    /// True when the path named nothing (or a null asset was given).
    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    explicit operator bool() const { return !empty(); }

    /// T is AudioClip, Prefab or Texture.
    template <typename T>
    bool Is() const {
        return std::holds_alternative<std::shared_ptr<const T>>(value_);
    }
    /// The asset when it is a T, otherwise nullptr.
    template <typename T>
    std::shared_ptr<const T> As() const {
        if (auto* p = std::get_if<std::shared_ptr<const T>>(&value_)) return *p;
        return nullptr;
    }

private:
    template <typename P>
    void Set(P p) {
        if (p) value_ = std::move(p);
    }
    std::variant<std::monostate, AudioClipPtr, PrefabPtr, TexturePtr> value_;
};

}  // namespace engine
