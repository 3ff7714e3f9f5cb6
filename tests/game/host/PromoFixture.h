#pragma once
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "PromoServer.h"
#include "engine/device/Screen.h"
#include "engine/image/ImageConversion.h"
#include "engine/net/WebClient.h"
#include "game/support/GameTest.h"
#include "host/AdsWL.h"
#include "host/FileManager.h"
#include "host/QnAds.h"
#include "support/LoopbackServer.h"

/// A game process with its cache folder under the test's data folder, a
/// 1280 x 720 screen and the overlay's scale of 1.6, plus the promotion
/// server's folder and helpers to write and read files.
class PromoTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Screen::SetSize(1280, 720);
        cacheDir = DataDir() + "/cache";
        serverDir = DataDir() + "/server";
        std::filesystem::create_directories(serverDir);
        FileManager::SetFolder(cacheDir);
        QnAds::xScale = QnAds::yScale = 1.6f;
    }
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        GameTest::TearDown();
    }

    /// Runs frames (each delivers web replies) until pred holds; false after 30 s.
    bool FramesUntil(const std::function<bool()>& pred, double seconds = 30) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Runs frames until no web transfer is left.
    void SettleNet() {
        FramesUntil([] { return !engine::WebClient::Current()->busy(); });
    }

    static std::string Picture(int w, int h, std::uint8_t red = 200) {
        engine::Texture t("p", w, h);
        for (std::size_t i = 0; i < t.pixels.size(); i += 4) {
            t.pixels[i] = red;
            t.pixels[i + 3] = 255;
        }
        return engine::ImageConversion::EncodeToPNG(t);
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool Exists(const std::string& path) {
        struct stat st {};
        return ::lstat(path.c_str(), &st) == 0;
    }
    std::string CachePath(const std::string& name) const { return cacheDir + "/" + name; }

    /// One "ad" element.
    static std::string Ad(const std::string& package, const std::string& filename,
                          const std::string& img, int adtype = 0, const std::string& extra = "") {
        return "<ad><adtype>" + std::to_string(adtype) + "</adtype><name>" + package +
               "</name><package>" + package + "</package><img>" + img + "</img><filename>" +
               filename + "</filename>" + extra + "</ad>";
    }
    /// A configuration document with an id, extra elements and ads.
    static std::string Doc(int id, const std::string& ads, const std::string& extra = "") {
        return "<game><id>" + std::to_string(id) + "</id>" + extra + "<ads>" + ads +
               "</ads></game>";
    }

    std::string cacheDir;
    std::string serverDir;
    AdsWL adsWL;
};
