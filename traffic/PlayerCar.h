#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class TriggerStarFont;

/// The player's car as the traffic sees it: where it is (its transform), how
/// fast it goes, and the front zone that registers itself on it. The session's
/// car controller, LineCarControl, is the one kind there is.
class PlayerCar : public engine::Component {
public:
    /// The car's front zone; the zone registers itself here.
    engine::Weak<TriggerStarFont> tsf;

    /// Speed in km/h.
    virtual float CurrentSpeed() const = 0;
};
