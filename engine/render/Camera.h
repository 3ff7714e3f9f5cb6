#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

/// A view into the world from its object's transform, looking along +z with
/// a perspective projection. Cameras draw in ascending depth, each into its
/// viewport, so a mirror camera with a higher depth draws over the main view.
class Camera : public Component {
public:
    enum class ClearFlags {
        /// Fill the viewport with backgroundColor first.
        SolidColor,
        /// Keep the colours drawn so far and clear only the depth.
        Depth,
    };

    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Draw order: lower depths draw first.
    float depth = 0;
    /// Viewport as fractions of the screen, (0, 0) bottom left.
    Rect rect{0, 0, 1, 1};
    /// Layers drawn: bit n set draws objects on layer n.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    /// The viewport in pixels of the current screen size.
    Rect pixelRect() const;
    /// Width over height of the viewport.
    float aspect() const;

    /// The enabled camera on an active object tagged "MainCamera" with the
    /// highest depth (of equal depths, the one enabled first); nullptr when
    /// no such camera exists, even if untagged cameras do.
    static Camera* main();
    /// Every enabled camera on an active object, by ascending depth (equal
    /// depths in the order they were enabled): the order to draw them in.
    static std::vector<Camera*> allCameras();

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
