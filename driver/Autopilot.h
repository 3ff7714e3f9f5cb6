#pragma once
#include <array>
#include <memory>

#include "driver/DriverControls.h"
#include "engine/core/Component.h"

class LineCarControl;

/// The built-in driver: looks down each lane from the car, picks the lane
/// with the most room (and a time pickup in the timer mode), steers to it
/// with the steering buttons, keeps the throttle down, brakes when boxed
/// in and boosts on open road. It only works the controls a player works.
class Autopilot : public engine::Component {
public:
    explicit Autopilot(std::unique_ptr<DriverControls> controls);

    /// How far ahead the driver looks down a lane, in metres.
    float lookAhead = 150;
    /// A lane must offer this many more seconds before the driver leaves its own.
    float switchMargin = 0.8f;
    /// Seconds of room counted as fully open road.
    float openRoad = 8;

    void FixedUpdate() override;

    /// The lane the driver is heading for (0 to 3), -1 before the first look.
    int targetLane() const { return target_; }
    /// Free room seen ahead in each lane at the last look.
    const std::array<float, 4>& room() const { return room_; }

private:
    void Drive(LineCarControl& car);
    float RoomAhead(const LineCarControl& car, float laneX) const;
    bool Beside(const LineCarControl& car, float laneX) const;
    float PickupBonus(const LineCarControl& car, float laneX) const;

    std::unique_ptr<DriverControls> controls_;
    std::array<float, 4> room_{};
    std::array<float, 4> closing_{};
    int target_ = -1;
    bool boosting_ = false;
    float lastZ_ = -1e9f;
    float lastX_ = -1e9f;
};
