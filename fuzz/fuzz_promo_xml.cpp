// A cross-promotion document, parsed twice into one configuration (the
// second parse merges into the first).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log/Debug.h"
#include "host/AdsWL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::Debug::SetStderrLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    AdsWL::ResetForTests();
    std::string text(reinterpret_cast<const char*>(data), size);
    AdsWL ads;
    ads.ParseWeaponsXml(text);
    ads.ParseWeaponsXml(text);
    if (AdsWL::gameWLManager.gameWLS.size() > GameWLManager::kMaxEntries) __builtin_trap();
    return 0;
}
