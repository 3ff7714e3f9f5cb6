// The cross-promotion through the whole program: a headless run against
// carrun-promo-server fetches, caches and downloads before it exits.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "PromoServer.h"

namespace {

namespace fs = std::filesystem;

// env stands in front of the program in the shell line, so it can be an assignment such as
// NAME=value or a whole "env -u NAME" prefix. The result is -1 when the shell did not exit
// normally.
int Carrun(const std::string& args, const std::string& env = "") {
    std::string cmd = env + " " + std::string(CARRUN_BIN) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PromoRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "carrun-promo-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // Port 0 takes any free port, so the address can be built only after Bind.
        ASSERT_TRUE(server.Bind("127.0.0.1", 0));
        server.StartInBackground();
        url = "http://127.0.0.1:" + std::to_string(server.port());
    }
    void TearDown() override {
        // Some tests have stopped the server already; a second Stop finds no thread left to join.
        server.Stop();
        fs::remove_all(dir);
    }
    std::string Run(const std::string& extra) {
        return "--headless --scene Garage --seconds 5 --data-dir " + dir.string() + " " + extra;
    }

    fs::path dir;
    promo::PromoServer server{CARRUN_PROMO_SAMPLE};
    std::string url;
};

TEST_F(PromoRun, AHeadlessRunLeavesTheListAndItsPicturesInTheCache) {
    ASSERT_EQ(Carrun(Run("--promo-url " + url)), 0);
    // Only the POST for the list is counted, so the picture downloads do not add to it.
    EXPECT_EQ(server.requests(), 1);
    const fs::path cache = dir / "cache";
    EXPECT_NE(ReadAll(cache / "WL.wat").find("<game>"), std::string::npos);
    // Compared byte for byte with the sample folder, so a picture cut short or converted on the
    // way fails.
    for (const char* pic : {"promo_city.png", "promo_drift.png", "promo_police.jpg",
                            "promo_night.png", "promo_full.png"})
        EXPECT_EQ(ReadAll(cache / pic), ReadAll(fs::path(CARRUN_PROMO_SAMPLE) / pic)) << pic;
    EXPECT_EQ(fs::status(cache).permissions() & fs::perms::all, fs::perms::owner_all);

    // The next start without the service keeps what is cached.
    server.Stop();
    // Taken after the first run and compared after the second, so a failed request that emptied or
    // rewrote the list would show.
    std::string before = ReadAll(cache / "WL.wat");
    ASSERT_EQ(Carrun(Run("--promo-url " + url)), 0);
    EXPECT_EQ(ReadAll(cache / "WL.wat"), before);
}

TEST_F(PromoRun, TheServiceComesFromTheEnvironmentOrNowhere) {
    ASSERT_EQ(Carrun(Run(""), "CARRUN_PROMO_URL=" + url), 0);
    EXPECT_EQ(server.requests(), 1);

    // Clears what the first run cached; otherwise the check that no cache folder exists would say
    // nothing about the second run.
    fs::remove_all(dir / "cache");
    // Unsets the variable for this run even if the machine running the tests has it set.
    ASSERT_EQ(Carrun(Run(""), "env -u CARRUN_PROMO_URL"), 0);
    // The 1 is the request of the first run: the count must not have moved.
    EXPECT_EQ(server.requests(), 1) << "no address, no request";
    EXPECT_FALSE(fs::exists(dir / "cache"));
    std::string log = ReadAll(dir / "carrun.log");
    EXPECT_NE(log.find("no cross-promotion service set"), std::string::npos);

    // An address that is not a web address is refused with the exit code for usage errors.
    EXPECT_EQ(Carrun(Run("--promo-url file:///etc/passwd")), 2);
}

}  // namespace
