/*
 * Keeps one table of 32 layer names for the whole program and translates between names, indices
 * and masks.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[2] = "Ignore Raycast";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    auto& n = Names();
    // When two layers share a name, the lower index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[layer] = std::move(name);
}

// At the initial names, "Default" and "Ignore Raycast" give 1 | 4 = 5.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names)
        mask |= Of(NameToLayer(n));
    return mask;
}

}  // namespace engine
