// Any bytes as the profile's store file: the load never crashes or hangs, and
// what it then saves reads back the same.
#include "StoreRoundTrip.h"
#include "engine/storage/PrefsStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::CheckStoreRoundTrip<engine::PrefsStore>(
        data, size, [](engine::PrefsStore& s) { return s.Save(); });
    return 0;
}
