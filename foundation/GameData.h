#pragma once
#include <array>

#include "engine/math/Color.h"

/// The fixed tables of the car catalogue: prices, stats by upgrade level,
/// upgrade costs and default paint colours, all indexed by car id.
struct GameData {
    /// Rows of the per-car tables (car ids 0 to 10).
    static constexpr int CarCount = 11;
    /// Upgrade levels of every stat (0 to 3).
    static constexpr int LevelCount = 4;

    using StatRow = std::array<float, LevelCount>;
    using CostRow = std::array<int, LevelCount>;

    /// Purchase price in coins. One entry more than the catalogue uses.
    static constexpr std::array<int, 12> price = {1000,  4000,  7000,  13000, 20000, 30000,
                                                  32000, 35000, 40000, 50000, 80000, 100000};

    /// Top speed in km/h by level.
    static constexpr std::array<StatRow, CarCount> carSpeed = {{
        {111, 116, 121, 126},
        {127, 132, 137, 142},
        {135, 158, 170, 190},
        {140, 165, 180, 205},
        {145, 170, 185, 210},
        {150, 175, 190, 215},
        {150, 175, 190, 215},
        {150, 175, 190, 215},
        {150, 175, 190, 215},
        {150, 175, 190, 215},
        {150, 175, 190, 215},
    }};
    static constexpr std::array<StatRow, CarCount> carBrake = {{
        {15, 18, 20, 21},
        {6, 9, 12, 14},
        {8, 10, 13, 15},
        {8.5f, 10.5f, 13.5f, 15.5f},
        {9.5f, 11, 14, 16},
        {10, 11.5f, 14.5f, 16.5f},
        {10, 11.5f, 14.5f, 16.5f},
        {10, 11.5f, 14.5f, 16.5f},
        {10, 11.5f, 14.5f, 16.5f},
        {10, 11.5f, 14.5f, 16.5f},
        {10, 11.5f, 14.5f, 16.5f},
    }};
    /// Boost tank by level; acceleration reads the same rows by its own level.
    static constexpr std::array<StatRow, CarCount> carFuel = {{
        {2.5f, 4, 6, 8},
        {3, 5, 7, 9},
        {4, 6, 8, 9.5f},
        {4.5f, 6.5f, 8.5f, 10},
        {5, 7, 9, 10},
        {5.5f, 7.5f, 9.5f, 10},
        {5.5f, 7.5f, 9.5f, 10},
        {5.5f, 7.5f, 9.5f, 10},
        {5.5f, 7.5f, 9.5f, 10},
        {5.5f, 7.5f, 9.5f, 10},
        {5.5f, 7.5f, 9.5f, 10},
    }};

    // Upgrade costs: the entry at level i buys the step to level i + 1. The
    // last entry is never charged, as level 3 is the top.
    static constexpr CostRow maxspeed = {600, 1000, 2000, 3000};
    static constexpr CostRow brake = {500, 800, 1000, 1200};
    static constexpr CostRow fuel = {700, 800, 900, 1000};
    static constexpr CostRow acc = {600, 800, 900, 1000};

    // Default paint of each car.
    static constexpr engine::Color car0Clor0{1, 1, 1, 1};
    static constexpr engine::Color car0Clor1{1, 0.851f, 0, 1};
    static constexpr engine::Color car0Clor2{1, 1, 1, 1};
    static constexpr engine::Color car0Clor3{0.933f, 0.9333f, 0.9333f, 1};
    static constexpr engine::Color car0Clor4{1, 0.435f, 0, 1};
    static constexpr engine::Color car0Clor5{0.153f, 0.3843f, 0.9411f, 1};
    static constexpr engine::Color car0Clor6{0.7568f, 0.655f, 0.0823f, 1};
    static constexpr engine::Color car0Clor7{0, 0.772f, 0.262f, 1};
    static constexpr engine::Color car0Clor8{0.517f, 0, 0.631f, 1};
    static constexpr engine::Color car0Clor9{0.153f, 0.3843f, 0.9411f, 1};
    static constexpr engine::Color car0Clor10{0.153f, 0.3843f, 0.9411f, 1};
    static constexpr std::array<engine::Color, CarCount> carColors = {
        car0Clor0, car0Clor1, car0Clor2, car0Clor3, car0Clor4,  car0Clor5,
        car0Clor6, car0Clor7, car0Clor8, car0Clor9, car0Clor10,
    };
};
