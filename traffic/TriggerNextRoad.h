#pragma once
#include "engine/core/Component.h"

/// The marker on a road segment: when the player's car reaches it, the
/// segment at the back of the ring moves ahead.
class TriggerNextRoad : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
