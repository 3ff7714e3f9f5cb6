#pragma once
#include <memory>

namespace engine {
class GameObject;
}

/// The run as the traffic sees it: how fast new traffic drives, whether the
/// police chase is on, how many traffic cars the road may hold, and the
/// near-pass award. The traffic reaches the session only through this seam;
/// every call on the base answers as a scene without a run does (new cars at
/// 8 m/s, no police, no room for traffic, no award). The session installs an
/// implementation that forwards to its manager (see SessionTraffic).
class TrafficSession {
public:
    virtual ~TrafficSession() = default;

    /// Slowest speed of a car that joins the traffic, m/s.
    virtual float AiSpeed() const { return 8.0f; }
    /// True once the police chase has started: new traffic keeps its lane.
    virtual bool Police() const { return false; }
    /// Most traffic cars on the road at once.
    virtual int AiNum() const { return 0; }
    /// The near-pass zone of the player's car has started.
    virtual void SetTriggerScoreCar(engine::GameObject* zone) {}
    /// A traffic car left the near-pass zone; true when the pass earned its
    /// award (the zone then plays its chime).
    virtual bool ScoreNearPass() { return false; }

    /// Installs the session's side; nullptr goes back to the base.
    static void Install(std::shared_ptr<TrafficSession> session);
    static TrafficSession& Current();
};
