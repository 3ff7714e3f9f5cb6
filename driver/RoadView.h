#pragma once
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vec3.h"

class CarAI;
namespace engine {
class Collider;
class GameObject;
}  // namespace engine

/// What the driver sees of the road at one step, as a player sees it on the
/// screen: the four lanes, its own car, every other car with where it is,
/// how long and wide it is and how fast it goes along the road, and the
/// time pickup of the timer mode. Read from the scene once per step.
class RoadView {
public:
    struct Car {
        float x = 0;          // centre across the road
        float halfWidth = 1;  // half its width
        float zBack = 0;      // its tail and nose along the road
        float zFront = 0;
        float vz = 0;          // speed along the road; below 0 it comes towards us
        float az = 0;          // how fast that speed changes, m/s per second
        float driftX = 0;      // sideways speed of a lane change under way
        float headingX = 0;    // where across the road it is heading
        bool police = false;   // a touch of the police car ends nothing
        bool chasing = false;  // the police car catching up, weaving to headingX
        // What its own rules will do next, as the car itself keeps it.
        float dir = 1;          // +1 along the road, -1 coming the other way
        float speed = 0;        // its own speed, whichever way it faces
        float moved = 0;        // two-way road: its progress since the last look, pushes included
        bool changer = false;   // a trip with lane changes
        bool changing = false;  // a lane change under way, towards headingX
        float changeTimer = 0;  // seconds since its last lane change ended
        float changeAt = 0;     // ... at which the next one starts
        float probe = 0;        // seconds since its last look along the road
        bool slowing = false;   // the last look found something close ahead
        bool speeding = false;  // ... or close behind
        float lead = 0;         // the police car: the lead that turns chasing into blocking
    };
    /// One spawn point of the row ahead, serving one lane.
    struct Spawn {
        float nextTry = 0;  // seconds to its next try, while its spot is clear
        bool clear = true;  // no car on its spot
    };
    struct Me {
        float x = 0, halfWidth = 1, zBack = 0, zFront = 0;
        float vz = 0;  // progress along the road, m/s
        float vx = 0;  // sideways speed, m/s
        float speed = 0, topSpeed = 0, brake = 0, fuel = 0;
        float acc = 0;               // m/s per second on the throttle
        float progressPerSpeed = 1;  // progress along the road per m/s of speed, driving straight
    };

    /// Looks at the road; false when there is no run to look at.
    bool Look(float dt);
    /// Forgets the last look (a new run, a new scene).
    void Reset();

    std::array<float, 4> lanes{};
    bool twoWay = false;
    bool timer = false;
    /// How far ahead of the car new traffic comes onto the road, metres.
    float spawnAhead = 100;
    /// The spawn points of the lanes, and how many traffic cars the road
    /// holds and may hold; the slowest speed of a new car.
    std::array<Spawn, 4> spawns{};
    int trafficCars = 0, mostCars = 0;
    float newCarSpeed = 8;
    Me me;
    std::vector<Car> cars;
    /// The time pickup on the road, when there is one.
    std::optional<engine::Vec3> pickup;

private:
    struct Seen {
        engine::Weak<engine::Collider> collider;
        float vz = 0;
        float z = 0;  // where along the road it was
        bool looked = false;
    };
    Seen& SeenOf(const CarAI* car);

    std::unordered_map<const CarAI*, Seen> seenCars_;
    engine::Weak<engine::GameObject> pickup_;
    float pickupSearch_ = 0;
    float lastX_ = 0, lastZ_ = 0;
    bool seen_ = false;
};
