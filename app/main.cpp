// carrun: the program. Parses the command line, finds the data folder,
// opens the stores, registers the scenes and runs frames on the chosen backend.
#include <cstdio>
#include <memory>

#include "app/DataLock.h"
#include "app/DataPaths.h"
#include "app/DesktopRun.h"
#include "app/ExitCodes.h"
#include "app/Options.h"
#include "app/PromoSetup.h"
#include "app/QuitSignals.h"
#include "app/RunDirector.h"
#include "app/StorageNoticeShower.h"
#include "content/Content.h"
#include "content/sounds/SoundCache.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "platform/headless/HeadlessBackend.h"

int main(int argc, char** argv) {
    app::Options opt;
    if (auto rc = app::ParseOptions(argc, argv, opt)) return *rc;
    app::QuitSignals::Install();

    // Every check of the command line comes before anything is made on disk.
    engine::Engine eng(opt.seed);
    content::RegisterScenes();
    app::RunDirector director(opt);
    std::string scene = director.StartSceneName(content::FirstSceneName());
    if (!eng.world().HasScene(scene)) return app::UsageError("no scene named '" + scene + "'");

    app::DataPaths paths = app::ResolveDataPaths(opt.dataDir);
    engine::Debug::SetStderrLevel(engine::LogLevel::Warning);
    if (!app::EnsureDirectory(paths.dataDir)) return 1;
    app::DataLock lock(paths.dataDir);
    if (lock.state() == app::DataLock::State::HeldElsewhere) {
        std::fprintf(stderr, "carrun: the game is already running with the data folder %s\n",
                     paths.dataDir.c_str());
        return app::kExitAlreadyRunning;
    }
    std::shared_ptr<engine::FileSink> logFile;
    if (app::EnsureDirectory(paths.stateDir)) {
        logFile = std::make_shared<engine::FileSink>(paths.stateDir + "/carrun.log");
        if (logFile->IsOpen())
            engine::Debug::AddSink(logFile);
        else
            engine::Debug::LogWarning("cannot write the log {}/carrun.log: {}", paths.stateDir,
                                      logFile->error());
    }
    if (lock.state() == app::DataLock::State::Unavailable)
        engine::Debug::LogWarning("cannot lock the data folder ({}); going on without",
                                  lock.error());
    engine::Storage::Open(paths.dataDir);
    app::SetUpPromotion(opt, paths);
    // Synthesised sounds are kept in the cache folder once made.
    content::sounds::SoundCache::SetFolder(paths.cacheDir);

    if (!opt.headless) {
        int rc = app::RunDesktop(eng, opt, paths, director, scene);
        if (rc != app::kExitNoDisplay && opt.summary == "json")
            std::printf("%s\n", director.SummaryJson().c_str());
        engine::Storage::Close();
        return rc;
    }

    // A run without a window never starts a browser.
    engine::Application::SetUrlLauncher([](const std::string& url) {
        engine::Debug::Log("headless run: not opening {}", url);
        return true;
    });
    platform::HeadlessBackend backend;
    eng.SetBackend(&backend);
    director.Start(eng, scene);
    while (!eng.quitRequested() && !app::QuitSignals::Received()) {
        backend.Step(eng);
        app::StorageNoticeShower::Update();
        if (director.Finished()) break;
    }
    // Frames ran faster than real time: let the web transfers under way end.
    app::FinishPromotionTransfers(eng);
    if (opt.summary == "json") std::printf("%s\n", director.SummaryJson().c_str());
    engine::Storage::Close();
    return app::kExitOk;
}
