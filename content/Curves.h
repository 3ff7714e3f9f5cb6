#pragma once
#include <functional>

/// Animation curves authored with the screens.
namespace content::curves {

/// The coin icon's hop (the bouncing widget's curve): 0 on the ground, 1 at
/// the top of each hop, a hop every 0.8 seconds.
std::function<float(float)> CoinsJump();

}  // namespace content::curves
