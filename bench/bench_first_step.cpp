// Time to the first headless step: the whole program, started as a player's
// first start would find it (a fresh, empty data folder), running one fixed
// step of Play0 and exiting. The goal is at most 30 ms of wall time; the
// process start, the dynamic loader and the scene build are all in it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int RunOnce(const std::string& dataDir) {
    std::vector<std::string> args = {CARRUN_BIN, "--headless", "--scene", "Play0",      "--mode",
                                     "one",      "--seconds",  "0.02",    "--data-dir", dataDir};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", 0, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_FirstHeadlessStep(benchmark::State& state) {
    std::string root = (fs::temp_directory_path() / "carrun-first-step-XXXXXX").string();
    if (!mkdtemp(root.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string data = root + "/data";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(data);
        state.ResumeTiming();
        if (RunOnce(data) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    fs::remove_all(root);
}
BENCHMARK(BM_FirstHeadlessStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
