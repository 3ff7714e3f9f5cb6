// Any bytes as the settings, cars and maps store file: the load never crashes
// or hangs, and what it then saves reads back the same.
#include "StoreRoundTrip.h"
#include "engine/storage/FileStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::CheckStoreRoundTrip<engine::FileStore>(data, size,
                                                    [](engine::FileStore& s) { return s.Flush(); });
    return 0;
}
