#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers (0..31) as a bit mask, plus the table of layer names.
/// Converts to and from int so masks read like the numbers game code uses (9220).
struct LayerMask {
    int value = 0;

    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    /// The mask of one layer: 1 << layer (0 for a layer outside 0..31).
    static constexpr int Of(int layer) {
        return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << layer) : 0;
    }
    constexpr bool Contains(int layer) const { return (value & Of(layer)) != 0; }

    /// Layer index of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// Name of a layer, empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    /// Names a layer (content sets up its layers once at start).
    static void SetLayerName(int layer, std::string name);
    /// Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
