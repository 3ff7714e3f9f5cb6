#pragma once

namespace app {

/// Puts the stores' notices for the player on screen, one tip at a time, on
/// the first screen that has the tip pop-up; until then they wait.
class StorageNoticeShower {
public:
    /// Call once a frame.
    static void Update();
};

}  // namespace app
