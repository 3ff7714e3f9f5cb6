#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// One house advert: a game of ours to show instead of a network's ad.
struct HouseAdCard {
    std::string title;
    std::string text;
    std::shared_ptr<Texture> picture;
    /// The store package id the card opens.
    std::string link;
};

/// The house-ad inventory the host draws its cards from: the cross-promotion
/// list once it has loaded. Empty means "use the host's built-in cards".
class HouseAds {
public:
    static void SetInventory(std::vector<HouseAdCard> cards);
    static const std::vector<HouseAdCard>& Inventory();
    static void ResetForTests();
};

}  // namespace engine
