#pragma once

namespace engine {

/// A colour as the file-backed store keeps it: four floats, alpha opaque by default.
struct StoreColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    bool operator==(const StoreColor&) const = default;
};

}  // namespace engine
