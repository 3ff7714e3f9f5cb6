// Cost of the house ads: one frame's overlay pass with six icons and the
// full-screen ad up, and loading six 512 x 512 pictures as screen textures.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/image/ImageConversion.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/GuiContext.h"
#include "host/AdsWL.h"
#include "host/FileManager.h"
#include "host/QnAds.h"

namespace {

std::string MakeTempDir() {
    // mkdtemp replaces the XXXXXX in this buffer with the name it picked, so the string must be
    // writable and afterwards holds the path of the new directory. If it fails, the caller gets an
    // empty string.
    std::string pattern = (std::filesystem::temp_directory_path() / "carrun-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// A picture with some detail, so the PNG is not trivially small.
engine::Texture Busy(int w, int h, int seed) {
    engine::Texture t("busy", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes per pixel, row after row: with w = 96, pixel (2, 1) starts at byte (96 +
            // 2) * 4 = 392. The cast comes first so that the index is computed in size_t, not int.
            std::uint8_t* p = &t.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>((x * 3 + seed * 40) & 0xff);
            p[1] = static_cast<std::uint8_t>((y * 5 + x / 7) & 0xff);
            p[2] = static_cast<std::uint8_t>(((x ^ y) + seed) & 0xff);
            p[3] = 255;
        }
    return t;
}

// Makes an ad whose picture is already in memory, so no file is read. n goes into the package, the
// file name and the picture's pattern, so entries with different n stay distinct.
std::shared_ptr<GameWL> Entry(int adtype, int n, int w, int h) {
    auto g = std::make_shared<GameWL>();
    g->adtype = adtype;
    g->package = "com.tarnvale.bench" + std::to_string(n);
    g->filename = "bench" + std::to_string(n) + ".png";
    g->texture = std::make_shared<engine::Texture>(Busy(w, h, n));
    g->textureName = "QnAds/" + g->filename;
    engine::Resources::Register(g->textureName, engine::TexturePtr(g->texture));
    AdsWL::gameWLManager.addGameWL(g);
    return g;
}

// The library may call this function several times while it looks for an iteration count, and the
// ad list is static, so the state is reset at both ends.
void BM_OverlayPass(benchmark::State& state) {
    engine::Debug::SetStderrLevel(engine::LogLevel::Error);
    engine::Engine eng(1);
    engine::Screen::SetSize(1280, 720);
    QnAds::ResetForTests();
    for (int i = 0; i < 6; ++i)
        Entry(0, i, 96, 96);
    Entry(1, 6, 672, 403);
    auto* ads = engine::GameObject::Create("QnAds")->AddComponent<QnAds>();
    ads->gameImg = std::make_shared<engine::Texture>(Busy(120, 120, 9));
    ads->gameClose = std::make_shared<engine::Texture>(Busy(90, 92, 10));
    eng.Frame(1.0 / 60);  // starts the overlay; the full-screen ad comes up
    engine::GuiContext& gui = eng.gui();
    // OnGUI is called directly between BeginFrame and EndFrame, not through eng.Frame, so the rest
    // of a frame's work stays out of the time.
    for (auto _ : state) {
        gui.BeginFrame();
        ads->OnGUI();
        gui.EndFrame();
        benchmark::DoNotOptimize(gui.commands().data());
    }
    // Looks at the last frame's commands: 6 * 2 for the icons and 4 for the full-screen ad, 16 in
    // all. Any other count marks the run as failed, since its time would be for a different
    // picture.
    if (!ads->bShowFullAds || gui.commands().size() != 6 * 2 + 4) state.SkipWithError("wrong draw");
    QnAds::ResetForTests();
}
BENCHMARK(BM_OverlayPass);

void BM_LoadTextures(benchmark::State& state) {
    engine::Debug::SetStderrLevel(engine::LogLevel::Error);
    const std::string dir = MakeTempDir();
    FileManager::SetFolder(dir);
    engine::Screen::SetSize(1280, 720);
    QnAds::ResetForTests();
    QnAds::xScale = QnAds::yScale = 1.6f;
    for (int i = 0; i < 6; ++i) {
        auto g = std::make_shared<GameWL>();
        g->package = "com.tarnvale.bench" + std::to_string(i);
        g->filename = "pic" + std::to_string(i) + ".png";
        // The stream is a temporary, closed at the end of this statement, so the whole file is
        // written before loading starts.
        std::ofstream(dir + "/" + g->filename, std::ios::binary)
            << engine::ImageConversion::EncodeToPNG(Busy(512, 512, i));
        AdsWL::gameWLManager.addGameWL(g);
    }
    // One iteration loads all six pictures, so the reported time is for the set, not for one.
    for (auto _ : state)
        AdsWL::gameWLManager.loadTextures();
    for (const auto& g : AdsWL::gameWLManager.gameWLS)
        if (!g->texture) state.SkipWithError("a picture did not load");
    QnAds::ResetForTests();
    // The folder setting outlives this function, so it is cleared before the directory is deleted.
    FileManager::SetFolder({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadTextures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
