#pragma once

/// Every event a screen's view raises towards its presenter. The numbers are
/// part of the screens' contract (content and logs refer to them), so values
/// are only ever appended.
enum class ViewEvent : int {
    /// Claim a sign-in day (int: day index).
    Sign = 0,
    MoreGame = 1,
    Back = 2,
    Next = 3,
    /// Map play button (none); pause quit (bool true) or restart (bool false).
    LoadScene = 4,
    Exit = 5,
    Rate = 6,
    Share = 7,
    Rank = 8,
    Level = 9,
    Achievement = 10,
    Set = 11,
    FreeCoins = 12,
    Game1 = 13,
    Game2 = 14,
    Game3 = 15,
    PreCar = 16,
    NextCar = 17,
    BuyCar = 18,
    ShowColor = 19,
    /// The pressed swatch's colour.
    ChangeColor = 20,
    ColorRest = 21,
    ApplyColor = 22,
    /// The stat to upgrade (int 0 speed, 1 brake, 2 fuel, 3 acceleration).
    Upgrade = 23,
    Bonus = 24,
    Sound = 25,
    Mirrors = 26,
    /// Settings drop-downs send an int, the HUD camera button a bool.
    CameraChange = 27,
    /// The chosen control type (int).
    ControlChange = 28,
    /// The map index (int).
    Locked = 29,
    /// The map index (int).
    SelectedMap = 30,
    /// The mode index (int).
    SelectedType = 31,
    Resume = 32,
    Restart = 33,
    Menu = 34,
    /// Held-button events carry true on press and false on release.
    Left = 35,
    Right = 36,
    Brake = 37,
    Throttle = 38,
    Pause = 39,
    Full = 40,
    Horn = 41,
};
