#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "MemoryFileOps.h"
#include "engine/log/Debug.h"

namespace fuzzing {

/// Where the fuzzed store lives; the folder does not exist on disk, so the
/// stores' look for leftover temp files finds nothing there.
inline const std::string kStorePath = "/nonexistent-carrun-fuzz/store.json";

/// Loads bytes as a store file, whatever they hold, then checks that what the
/// store saves reads back cleanly and saves again byte for byte the same.
/// Store is PrefsStore or FileStore; save(store) saves it.
template <typename Store, typename Save>
void CheckStoreRoundTrip(const std::uint8_t* data, std::size_t size, Save save) {
    MemoryFileOps fs;
    fs.files[kStorePath] = std::string(reinterpret_cast<const char*>(data), size);
    {
        Store loaded(kStorePath, fs);
        loaded.SetInt("fuzz.marker", 1);
        if (!save(loaded)) std::abort();
    }
    const std::string first = fs.files[kStorePath];
    {
        engine::ScopedLogCapture log;
        Store again(kStorePath, fs);
        // What the store wrote itself must never look damaged.
        for (const auto& e : log->Entries()) {
            if (e.level != engine::LogLevel::Info) {
                std::fprintf(stderr, "reading back our own file logged: %s\n", e.message.c_str());
                std::abort();
            }
        }
        again.DeleteKey("fuzz.marker");
        if (!save(again)) std::abort();
    }
    {
        Store third(kStorePath, fs);
        third.SetInt("fuzz.marker", 1);
        if (!save(third)) std::abort();
    }
    if (fs.files[kStorePath] != first) {
        std::fprintf(stderr, "a saved store does not read back the same:\n%s\n---\n%s\n",
                     first.c_str(), fs.files[kStorePath].c_str());
        std::abort();
    }
}

inline void QuietLog() {
    engine::Debug::SetStderrEnabled(false);
}

}  // namespace fuzzing
