// Cost of the stores' hot paths: in-memory writes the game makes on every change,
// and a full save or load of a profile-sized file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/PrefsStore.h"

namespace {

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "carrun-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void Fill(engine::PrefsStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        store.SetInt("STR_TYPESCORE" + std::to_string(i), i * 7);
        store.SetFloat("float" + std::to_string(i), i * 0.25f);
        store.SetString("text" + std::to_string(i), "value " + std::to_string(i));
    }
}

void BM_SetIntInMemory(benchmark::State& state) {
    engine::PrefsStore store;
    int coins = 0;
    for (auto _ : state)
        store.SetInt("STR_COINS", ++coins);
}
BENCHMARK(BM_SetIntInMemory);

// Dominated by the two fsyncs, so it shows what one flushed coin change costs.
void BM_SaveToDisk(benchmark::State& state) {
    const std::string dir = MakeTempDir();
    engine::PrefsStore store(dir + "/prefs.json");
    Fill(store, static_cast<int>(state.range(0)));
    int coins = 0;
    for (auto _ : state) {
        store.SetInt("STR_COINS", ++coins);
        if (!store.Save()) state.SkipWithError("save failed");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveToDisk)->Arg(10)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_LoadFromDisk(benchmark::State& state) {
    const std::string dir = MakeTempDir();
    const std::string path = dir + "/prefs.json";
    {
        engine::PrefsStore store(path);
        Fill(store, static_cast<int>(state.range(0)));
        store.Save();
    }
    for (auto _ : state) {
        engine::PrefsStore store(path);
        benchmark::DoNotOptimize(store.GetInt("STR_TYPESCORE0"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadFromDisk)->Arg(10)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
