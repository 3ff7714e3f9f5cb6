#pragma once
#include <string>

#include "engine/math/Color.h"

/// One car of the catalogue: its persisted lock state, upgrade levels and
/// paint, and its stats, read fresh from the tables on every access so a
/// level change shows at once.
class Car {
public:
    // Key prefixes; the car id follows in decimal.
    static constexpr const char* STR_CARACTIVE = "C.active";
    static constexpr const char* INT_SPEEDLEVEL = "INT_SPEEDLEVEL";
    static constexpr const char* INT_BRAKELEVEL = "INT_BRAKELEVEL";
    static constexpr const char* INT_FUELLEVEL = "INT_FUELLEVEL";
    static constexpr const char* INT_ACCLEVEL = "INT_ACCLEVEL";

    /// Reads the car's state from the file-backed store. id must be 0 to 10.
    explicit Car(int id);

    /// Also the index of the car's model.
    int id;
    /// "CarOK" followed by the id; the key of the car's colour.
    std::string name;
    /// Still to be bought.
    bool locked;
    int speedLevel;
    int brakeLevel;
    int fuelLevel;
    int accLevel;
    /// The stored paint; the garage writes the key itself when it applies one.
    engine::Color color;
    int price;

    bool Locked() const { return locked; }
    /// Writes the lock state and flushes the store before returning.
    void SetLocked(bool value);
    // The level setters write their key without a flush.
    int SpeedLevel() const { return speedLevel; }
    void SetSpeedLevel(int value);
    int BrakeLevel() const { return brakeLevel; }
    void SetBrakeLevel(int value);
    int FuelLevel() const { return fuelLevel; }
    void SetFuelLevel(int value);
    int AccLevel() const { return accLevel; }
    void SetAccLevel(int value);

    /// Cost of the next step of a stat; 0 at the top level (shown as "Max").
    int NextSpeedCoins() const;
    int NextBrakeCoins() const;
    int NextFuelCoins() const;
    int NextAccCoins() const;

    /// Top speed in km/h.
    float MaxSpeed() const;
    float Brake() const;
    /// Boost tank capacity.
    float Fuel() const;
    float Acc() const;

    /// A key prefix followed by this car's id.
    std::string Key(const char* prefix) const;
};
