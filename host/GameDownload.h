#pragma once

/// Store package ids of the promoted games the screens open.
struct GameDownload {
    static constexpr const char* game1 = "com.tarnvale.promob";
    static constexpr const char* game2 = "com.tarnvale.promoa";
    static constexpr const char* game3 = "com.tarnvale.promoc";
};
