#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vec2.h"
#include "host/GameWL.h"

/// The parsed cross-promotion configuration: the promoted games and where
/// their icons go. Positions are pixels of an 800 x 480 design screen.
class GameWLManager {
public:
    /// Most entries kept; a document with more has the rest dropped (logged).
    static constexpr std::size_t kMaxEntries = 32;

    /// Version of the configuration held; -1 while none is.
    int id = -1;
    /// The promoted games, in order of arrival.
    std::vector<std::shared_ptr<GameWL>> gameWLS;
    engine::Vec2 menuShowPos{25, 25};
    engine::Vec2 storeShowPos{0, 410};
    engine::Vec2 playShowPos{0, 410};
    engine::Vec2 exitShowPos{0, 410};

    /// Removes any entry with the same package and appends gamewl at the end.
    /// False (nothing added) when the list is full.
    bool addGameWL(std::shared_ptr<GameWL> gamewl);
    /// Loads every entry's picture from the cache folder as a texture scaled
    /// to the screen; an entry whose picture cannot be read or decoded gets none.
    void loadTextures();
    /// Hands the games with a picture and a store id to the host as its
    /// house-ad inventory (loadTextures does it after every load).
    void PublishHouseAds() const;
};
