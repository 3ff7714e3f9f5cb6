#pragma once

/// Events of the in-game controls, declared beside ViewEvent. The HUD itself
/// raises ViewEvent values; this list is kept for the controls' vocabulary.
enum class GameViewEvent : int {
    Throttle = 0,
    Full = 1,
    Brake = 2,
    Pause = 3,
    Retry = 4,
    Left = 5,
    Right = 6,
    Horn = 7,
    ChangeCamera = 8,
};
