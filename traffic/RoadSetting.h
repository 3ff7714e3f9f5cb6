#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

/// The road of a driving scene: a short ring of segments laid end to end
/// along +z, and the world x of the four lanes. Whenever the player reaches
/// a segment's marker the segment at the back of the ring jumps ahead by the
/// ring's length, so a handful of segments make an endless road.
class RoadSetting : public engine::Component {
public:
    /// The live instance of the scene; set when it wakes.
    static inline RoadSetting* Instance = nullptr;

    /// The segments in ring order (authored).
    std::vector<engine::Weak<engine::GameObject>> roads;
    /// World x of lanes One to Foure (authored).
    std::array<float, 4> roadWay{};
    /// Index of the segment that moves next.
    int currentRoad = 0;
    /// How far a recycled segment moves: the ring's total length (authored).
    float distance = 0;
    /// Recycle towards -z instead of +z (authored).
    bool b = false;
    /// Local x and y given to a recycled segment.
    engine::Vec3 v;

    void Awake() override;
    void OnDestroy() override;

    /// Moves the segment at the back of the ring ahead by `distance`. Rings of
    /// five or more segments also keep the two farthest segments hidden, so
    /// the far end of the road appears two segments at a time.
    void SetNextRoad();
};
