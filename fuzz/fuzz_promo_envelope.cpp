// A reply of the cross-promotion service: the JSON envelope, and the
// document inside it when it carries one. No cache folder and no engine:
// nothing is written and no download leaves.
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
    AdsWL().getAdsRet(std::string(reinterpret_cast<const char*>(data), size));
    if (AdsWL::gameWLManager.gameWLS.size() > GameWLManager::kMaxEntries) __builtin_trap();
    return 0;
}
