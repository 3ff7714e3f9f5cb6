#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

/// Seen from the driver's seat the car's outside gets in the way: the tinted
/// glass box would dim the whole road. While the run's camera rides the
/// cockpit anchor, the outside-only pieces are hidden and the inside-only
/// ones shown; from every other camera it is the other way round.
class CockpitView : public engine::Component {
public:
    /// The camera container and the cockpit anchor it rides in the driver's view.
    engine::Weak<engine::Transform> container;
    engine::Weak<engine::Transform> anchor;
    /// Hidden in the driver's view (the windows' glass).
    std::vector<engine::Weak<engine::GameObject>> outside;
    /// Shown in the driver's view only.
    std::vector<engine::Weak<engine::GameObject>> inside;

    void LateUpdate() override;

    /// True while the camera rides the cockpit anchor.
    bool FromTheSeat() const;

private:
    int shown_ = -1;
};
