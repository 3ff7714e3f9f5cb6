/*
 * Keeps the list of promoted games, loads their pictures and offers the usable ones to the host.
 * Entries are added first with addGameWL; loadTextures then reads each picture through
 * FileManager, sizes it for the screen, registers it as a resource and ends with PublishHouseAds.
 * The texture pointer carries the result between the two: null means no picture, and such a game
 * is not published.
 */
#include "host/GameWLManager.h"

#include <algorithm>

#include "engine/device/PackageId.h"
#include "engine/device/Screen.h"
#include "engine/host/HouseAds.h"
#include "engine/image/ImageConversion.h"
#include "engine/image/TextureScale.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "host/FileManager.h"
#include "host/Printable.h"
#include "host/QnAds.h"

bool GameWLManager::addGameWL(std::shared_ptr<GameWL> gamewl) {
    if (!gamewl) return false;
    // The old entry goes before the size test, so a game already listed can be replaced even when
    // all 32 places are taken; it moves to the end.
    std::erase_if(gameWLS,
                  [&](const std::shared_ptr<GameWL>& g) { return g->package == gamewl->package; });
    if (gameWLS.size() >= kMaxEntries) {
        engine::Debug::LogWarning("cross-promotion list is full ({} entries): {} dropped",
                                  kMaxEntries, Printable(gamewl->name, 80));
        return false;
    }
    gameWLS.push_back(std::move(gamewl));
    return true;
}

void GameWLManager::loadTextures() {
    for (const auto& gw : gameWLS) {
        // The 1 x 1 texture is only a target for LoadImage; it is dropped again below when loading
        // fails.
        gw->texture = std::make_shared<engine::Texture>(gw->filename, 1, 1);
        std::string path = FileManager::PathForFile(gw->filename);
        std::optional<std::string> bytes;
        if (!path.empty()) bytes = FileManager::ReadFile(path);
        std::string error = path.empty() ? "no usable file name" : "no picture file";
        if (!bytes || !engine::ImageConversion::LoadImage(*gw->texture, *bytes, &error)) {
            engine::Debug::Log("gameWl.texture {}: {}", Printable(gw->filename, 80), error);
            gw->texture = nullptr;
            continue;
        }
        // With both scales at 2, an 800 x 240 picture wants 1600 x 480. On an 800 x 480 screen fit
        // is min(1, 0.5, 1) = 0.5, giving 800 x 240. The 1.0 keeps fit from enlarging, and max(w,
        // 1) avoids dividing by zero.
        auto w = static_cast<float>(gw->texture->width) * QnAds::xScale;
        auto h = static_cast<float>(gw->texture->height) * QnAds::yScale;
        // Nothing is drawn larger than the screen: a picture that would be is
        // shrunk to fit, keeping its shape.
        float fit = std::min({1.0f, static_cast<float>(engine::Screen::width()) / std::max(w, 1.0f),
                              static_cast<float>(engine::Screen::height()) / std::max(h, 1.0f)});
        int tw = static_cast<int>(w * fit);
        int th = static_cast<int>(h * fit);
        engine::TextureScale::Bilinear(*gw->texture, tw, th);
        engine::Debug::Log("gameWl.texture{}, {}", gw->texture->width, gw->texture->height);
        gw->textureName = "QnAds/" + gw->filename;
        engine::Resources::Register(gw->textureName, engine::TexturePtr(gw->texture));
    }
    PublishHouseAds();
}

void GameWLManager::PublishHouseAds() const {
    // The host's cards open store pages: only games with a store id and a picture.
    std::vector<engine::HouseAdCard> cards;
    for (const auto& gw : gameWLS)
        if (gw->texture && engine::IsPackageId(gw->package))
            cards.push_back({gw->name, {}, gw->texture, gw->package});
    engine::HouseAds::SetInventory(std::move(cards));
}
