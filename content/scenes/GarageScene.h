#pragma once

namespace content::scenes {

/// Name of the car display spot of the garage scene.
constexpr const char* kCarPos = "CarPos";
/// Name of the car model shown on it.
constexpr const char* kDisplayCar = "DisplayCar";

/// Builds the menu scene "Garage": the boot object, the sound manager, the
/// showroom with its turntable and the first car on it, and the showroom camera.
void BuildGarageScene();

}  // namespace content::scenes
