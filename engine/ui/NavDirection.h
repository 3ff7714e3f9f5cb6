#pragma once

namespace engine {

/// A step of the keyboard's or the pad's focus across the screen.
enum class NavDirection { Up, Down, Left, Right };

}  // namespace engine
