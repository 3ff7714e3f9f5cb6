/*
 * Keeps one process-wide list of house-ad cards, which is replaced whole and lent out by
 * reference, so replacing or clearing it invalidates card references taken earlier.
 */
#include "engine/host/HouseAds.h"

#include <utility>

namespace engine {

namespace {
std::vector<HouseAdCard>& Cards() {
    static std::vector<HouseAdCard> cards;
    return cards;
}
}  // namespace

void HouseAds::SetInventory(std::vector<HouseAdCard> cards) {
    Cards() = std::move(cards);
}

const std::vector<HouseAdCard>& HouseAds::Inventory() {
    return Cards();
}

void HouseAds::ResetForTests() {
    Cards().clear();
}

}  // namespace engine
