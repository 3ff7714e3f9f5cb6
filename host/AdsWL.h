#pragma once
#include <memory>
#include <string>

#include "engine/device/SystemLanguage.h"
#include "host/GameWLManager.h"
#include "host/RMD.h"

/// Fetches the cross-promotion configuration from the service, keeps the
/// last good copy in the cache file and starts the picture downloads. One
/// instance is held by the house-ad overlay; its state is static.
class AdsWL {
public:
    /// Path of the service under its base address.
    static constexpr const char* ServicePath = "/Mervale/MervaleWL";
    /// Largest reply taken from the service.
    static constexpr std::size_t kMaxReplyBytes = 256 * 1024;
    /// Deepest nesting of arrays and objects accepted in a reply.
    static constexpr int kMaxJsonDepth = 64;

    static inline GameWLManager gameWLManager;
    /// The last decoded reply.
    static inline std::shared_ptr<RMD> rmd;
    /// Result code of the last reply; -1 while a request is under way.
    static inline int ret = -1;
    /// A picture download has finished: the overlay reloads the textures.
    static inline bool bUpdateImageToBtn = false;
    /// Sent to the service as "Test".
    static inline bool bTest = false;
    /// Base address of the service (a setting); empty: no request is made.
    static inline std::string serviceUrl;

    /// Posts the request; the reply goes to getAdsRet between frames. A
    /// transport error is only logged.
    void getAds();
    void Reset2() { ret = -1; }
    /// Decodes a reply; a decoding failure leaves the record partly filled.
    std::shared_ptr<RMD> getRMD(const std::string& postRet);
    /// Takes a reply: a new configuration is parsed, cached and its pictures
    /// downloaded; anything else changes nothing.
    void getAdsRet(const std::string& postRet);
    /// Parses a configuration document into gameWLManager. All or nothing:
    /// false (and no change) when the document is not one.
    bool ParseWeaponsXml(const std::string& text);

    /// The request body for the current state of the game.
    static std::string RequestBody();
    /// The device language as the service numbers it.
    static int LanguageCode(engine::SystemLanguage language);

    /// Back to the values of a fresh process (tests).
    static void ResetForTests();
};
