#pragma once
#include "traffic/TrafficSession.h"

/// The session's side of the traffic seam: every call reads or changes the
/// live session manager, and answers as the base does while there is none.
/// The session manager installs it as it is made (GameMgr's constructor).
class SessionTraffic : public TrafficSession {
public:
    /// Installs the forwarding unless the traffic already uses it.
    static void Install();

    float AiSpeed() const override;
    bool Police() const override;
    int AiNum() const override;
    void SetTriggerScoreCar(engine::GameObject* zone) override;
    /// At 80 km/h or more in a run still going: 5 score, 14 coins and one
    /// near pass.
    bool ScoreNearPass() override;
};
