/*
 * Loads one car's lock, levels and paint from the file store at construction, then answers for its
 * stats and upgrade costs from the fixed tables. Each setter changes the member and its stored key
 * together, so the two stay in step. Levels are kept as loaded and clamped only where they index a
 * table.
 */
#include "foundation/Car.h"

#include <algorithm>

#include "engine/storage/Storage.h"
#include "foundation/GameData.h"

namespace {

// Levels come from the store as they were written; a damaged value must not
// read outside the tables.
int Row(int level) {
    return std::clamp(level, 0, GameData::LevelCount - 1);
}

int NextCost(const GameData::CostRow& table, int level) {
    // Tested before clamping, so level 3 and above cost 0, while a negative level is priced as
    // level 0. In the speed table level 1 gives 1000.
    if (level >= GameData::LevelCount - 1) return 0;
    return table[Row(level)];
}

engine::StoreColor ToStore(const engine::Color& c) {
    return {c.r, c.g, c.b, c.a};
}
engine::Color FromStore(const engine::StoreColor& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

// The clamped id must be set first: the keys, the default paint and the price row all depend on
// it. An id of 14 becomes 10.
Car::Car(int carId) : id(std::clamp(carId, 0, GameData::CarCount - 1)) {
    engine::FileStore& store = engine::Storage::Files();
    name = "CarOK" + std::to_string(id);
    locked = store.GetBool(Key(STR_CARACTIVE), true);
    speedLevel = store.GetInt(Key(INT_SPEEDLEVEL), 0);
    brakeLevel = store.GetInt(Key(INT_BRAKELEVEL), 0);
    fuelLevel = store.GetInt(Key(INT_FUELLEVEL), 0);
    accLevel = store.GetInt(Key(INT_ACCLEVEL), 0);
    // Uses name as the key, so name has to be built before this line.
    color = FromStore(store.GetColor(name, ToStore(GameData::carColors[id])));
    price = GameData::price[id];
}

std::string Car::Key(const char* prefix) const {
    return prefix + std::to_string(id);
}

void Car::SetLocked(bool value) {
    locked = value;
    engine::Storage::Files().SetBool(Key(STR_CARACTIVE), value);
    engine::Storage::Files().Flush();
}

void Car::SetSpeedLevel(int value) {
    speedLevel = value;
    engine::Storage::Files().SetInt(Key(INT_SPEEDLEVEL), value);
}

void Car::SetBrakeLevel(int value) {
    brakeLevel = value;
    engine::Storage::Files().SetInt(Key(INT_BRAKELEVEL), value);
}

void Car::SetFuelLevel(int value) {
    fuelLevel = value;
    engine::Storage::Files().SetInt(Key(INT_FUELLEVEL), value);
}

void Car::SetAccLevel(int value) {
    accLevel = value;
    engine::Storage::Files().SetInt(Key(INT_ACCLEVEL), value);
}

int Car::NextSpeedCoins() const {
    return NextCost(GameData::maxspeed, speedLevel);
}
int Car::NextBrakeCoins() const {
    return NextCost(GameData::brake, brakeLevel);
}
int Car::NextFuelCoins() const {
    return NextCost(GameData::fuel, fuelLevel);
}
int Car::NextAccCoins() const {
    return NextCost(GameData::acc, accLevel);
}

float Car::MaxSpeed() const {
    // For car 2, level 1 gives 158, and a stored level of 9 reads the last entry, 190.
    return GameData::carSpeed[id][Row(speedLevel)];
}
float Car::Brake() const {
    return GameData::carBrake[id][Row(brakeLevel)];
}
float Car::Fuel() const {
    return GameData::carFuel[id][Row(fuelLevel)];
}
// There is no acceleration table of its own: it reads the fuel row.
float Car::Acc() const {
    return GameData::carFuel[id][Row(accLevel)];
}
