/*
 * Loads a map's lock state, locked by default, and writes changes back under the same key.
 */
#include "foundation/Map.h"

#include "engine/storage/Storage.h"

Map::Map(int mapId) : id(mapId), price(5000), type(Type::One) {
    locked = engine::Storage::Files().GetBool(STR_MAPLOCKED + std::to_string(id), true);
}

void Map::SetLocked(bool value) {
    locked = value;
    engine::Storage::Files().SetBool(STR_MAPLOCKED + std::to_string(id), value);
}
