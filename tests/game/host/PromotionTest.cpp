/*
 * Checks the promotion client from its request body through parsing, the cache folder and picture
 * downloads to the textures and house cards built from them. A document goes in directly through
 * ParseWeaponsXml, as a service reply through getAdsRet, from the cache file, or over HTTP through
 * getAds; the results are read from static AdsWL members and from disk. Replies are delivered
 * while frames run, so a test that starts a transfer calls SettleNet before judging its outcome.
 * Parsing merges into the static list, so successive parses in one test build on each other unless
 * the manager is replaced.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>

#include "PromoFixture.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "engine/host/HouseAds.h"
#include "engine/resources/Resources.h"
#include "engine/ui/GuiContext.h"
#include "host/GameQn.h"

namespace {

using carrun::test::LoopbackServer;

// ---------------------------------------------------------------- the request

TEST_F(PromoTest, RequestCarriesEveryMember) {
    GameQn::packageName = "com.tarnvale.carrun";
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    // The German locale has to be in place while the body is built; 15 is the language code
    // expected for it. The variable is removed straight afterwards so that later tests do not
    // inherit it.
    auto body = nlohmann::json::parse(AdsWL::RequestBody());
    ::unsetenv("LC_ALL");
    // Comparing whole objects also catches a surplus member or a changed type. Versions and the
    // API level travel as strings and Language as a number, so "15" would fail here. The version
    // is "-1" because no configuration is held yet.
    EXPECT_EQ(body, (nlohmann::json{{"ServerVersion", "1"},
                                    {"AppVersion", "1"},
                                    {"ApiLevel", "16"},
                                    {"PackageName", "com.tarnvale.carrun"},
                                    {"Language", 15},
                                    {"Platform", "Android"},
                                    {"AdsWLVersion", "-1"},
                                    {"Test", "False"},
                                    {"orientation", "landscape"}}));

    AdsWL::bTest = true;
    // The id of the configuration held becomes AdsWLVersion, sent as the string "7".
    AdsWL::gameWLManager.id = 7;
    // Narrower than high, so the orientation has to flip; the fixture's 1280 x 720 gave landscape
    // above. TearDown puts the size back.
    engine::Screen::SetSize(480, 800);
    body = nlohmann::json::parse(AdsWL::RequestBody());
    EXPECT_EQ(body["Test"], "True");
    EXPECT_EQ(body["AdsWLVersion"], "7");
    EXPECT_EQ(body["orientation"], "portrait");

    // The mapping is also tested directly, without going through the locale. Only the first
    // element spells out std::pair: the element type is deduced from it, and the other braces
    // convert to it.
    for (auto [lang, code] : {std::pair{engine::SystemLanguage::Afrikaans, 0},
                              {engine::SystemLanguage::ChineseTraditional, 41},
                              {engine::SystemLanguage::Unknown, 42}})
        EXPECT_EQ(AdsWL::LanguageCode(lang), code);
}

TEST_F(PromoTest, WithoutAServiceAddressNothingIsAskedAndTheLogSaysSoOnce) {
    // Two calls are needed: a single one could not tell a message logged once from one logged at
    // each attempt.
    adsWL.getAds();
    adsWL.getAds();
    EXPECT_FALSE(engine::WebClient::Current()->busy());
    int lines = 0;
    for (const auto& e : Log().Entries())
        if (e.message.find("no cross-promotion service set") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// ---------------------------------------------------------------- a whole fetch

TEST_F(PromoTest, FirstStartWithoutCacheOrNetworkShowsNothingAndSendsVersionMinusOne) {
    LoopbackServer server;
    // Filled by the handler and read only after SettleNet, when the exchange is over.
    std::string seen;
    server.server().Post(
        "/Mervale/MervaleWL", [&](const httplib::Request& req, httplib::Response& res) {
            seen = req.body;
            res.set_content(R"({"rc":1,"msg":"nothing new","data":""})", "application/json");
        });
    server.Start();
    AdsWL::serviceUrl = server.Url();
    adsWL.getAds();
    // The value -1 stands for a pending fetch here and for a failed one at the end of this test,
    // so it cannot tell the two apart by itself. After a usable reply ret holds that reply's rc, 1
    // in this case.
    EXPECT_EQ(AdsWL::ret, -1) << "under way";
    SettleNet();
    EXPECT_EQ(nlohmann::json::parse(seen)["AdsWLVersion"], "-1");
    EXPECT_EQ(AdsWL::ret, 1);
    EXPECT_TRUE(AdsWL::gameWLManager.gameWLS.empty());
    EXPECT_FALSE(Exists(CachePath("WL.wat")));

    // No server at all: only the log hears of it.
    server.Stop();
    // The previous fetch left ret at 1, so finding -1 afterwards shows that a failed attempt does
    // not keep the older result.
    adsWL.getAds();
    SettleNet();
    EXPECT_EQ(AdsWL::ret, -1);
    EXPECT_TRUE(AdsWL::gameWLManager.gameWLS.empty());
}

TEST_F(PromoTest, ANewConfigurationIsCachedAndItsPicturesDownloadedAndLoaded) {
    WriteFile(serverDir + "/icon.png", Picture(100, 100));
    WriteFile(serverDir + "/full.jpg",
              engine::ImageConversion::EncodeToJPG(engine::Texture("j", 50, 30)));
    // The {{server}} mark is replaced by the promotion server's own address when the catalogue is
    // served, which is why the file can be written before the port is known.
    std::string doc = Doc(4, Ad("com.tarnvale.promoa", "icon.png", "{{server}}/icon.png") +
                                 Ad("com.tarnvale.promob", "full.jpg", "{{server}}/full.jpg", 1));
    WriteFile(serverDir + "/catalogue.xml", doc);
    promo::PromoServer server(serverDir);
    // Port 0 lets the system pick a free port; port() reports the choice, so the service address
    // can only be put together after Bind.
    ASSERT_TRUE(server.Bind("127.0.0.1", 0));
    server.StartInBackground();
    // This address ends in a slash, while the overlay test at the end leaves it off. Both forms
    // have to reach the service.
    AdsWL::serviceUrl = "http://127.0.0.1:" + std::to_string(server.port()) + "/";

    adsWL.getAds();
    // The wait has to cover the reply and also the two picture downloads it sets off, as their
    // files are checked next.
    SettleNet();
    EXPECT_EQ(AdsWL::ret, 0);
    EXPECT_EQ(AdsWL::gameWLManager.id, 4);
    ASSERT_EQ(AdsWL::gameWLManager.gameWLS.size(), 2u);
    std::string served = ReadAll(CachePath("WL.wat"));
    EXPECT_NE(served.find("<id>4</id>"), std::string::npos);
    EXPECT_EQ(served.find("{{server}}"), std::string::npos) << "the document as it was served";
    // The cached picture must match the served one byte for byte: scaling happens later, in
    // memory, and leaves the file alone.
    EXPECT_EQ(ReadAll(CachePath("icon.png")), ReadAll(serverDir + "/icon.png"));
    EXPECT_TRUE(Exists(CachePath("full.jpg")));
    EXPECT_TRUE(AdsWL::bUpdateImageToBtn);

    // 1280 x 720: a factor of 1.6, so 100 x 100 becomes 160 x 160.
    AdsWL::gameWLManager.loadTextures();
    const GameWL& icon = *AdsWL::gameWLManager.gameWLS[0];
    ASSERT_TRUE(icon.texture);
    EXPECT_EQ(icon.texture->width, 160);
    EXPECT_EQ(icon.texture->height, 160);
    // Comparing pointers proves that the path leads to the very texture the entry holds and not to
    // a second copy.
    EXPECT_EQ(engine::Resources::Load<engine::Texture>(icon.textureName).get(), icon.texture.get());
    // The JPEG is 50 wide, and 50 x 1.6 = 80.
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS[1]->texture->width, 80);
    EXPECT_TRUE(Log().Contains("gameWl.texture160, 160"));

    // The host's house cards are the same games, with the same pictures.
    const auto& cards = engine::HouseAds::Inventory();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].link, "com.tarnvale.promoa");
    EXPECT_EQ(cards[0].picture.get(), icon.texture.get());
}

TEST_F(PromoTest, TheHouseCardsLeaveOutGamesWithoutAPictureOrAStoreId) {
    std::filesystem::create_directories(cacheDir);
    WriteFile(CachePath("a.png"), Picture(10, 10));
    WriteFile(CachePath("w.png"), Picture(10, 10));
    // Only the first ad has both things a card needs. The second names none.png, which is not in
    // the cache, and the third has a picture but a web address where the store id belongs. The
    // files are already in place, so no download is involved.
    ASSERT_TRUE(adsWL.ParseWeaponsXml(Doc(1, Ad("com.tarnvale.promoa", "a.png", "u") +
                                                 Ad("com.tarnvale.promob", "none.png", "u") +
                                                 Ad("https://example.com/w", "w.png", "u"))));
    AdsWL::gameWLManager.loadTextures();
    const auto& cards = engine::HouseAds::Inventory();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].link, "com.tarnvale.promoa");
    EXPECT_EQ(cards[0].title, "com.tarnvale.promoa");
}

TEST_F(PromoTest, ASecondStartDrawsTheCachedListBeforeTheServiceAnswers) {
    std::filesystem::create_directories(cacheDir);
    // A cache left by an earlier run: the list with id 2 and the picture it names. Both must exist
    // before the overlay is created below.
    WriteFile(CachePath("WL.wat"), Doc(2, Ad("com.tarnvale.promoa", "a.png", "http://x/a.png")));
    WriteFile(CachePath("a.png"), Picture(60, 60));
    LoopbackServer server;
    // Atomic because the handler polls it while the test body goes on running frames.
    std::atomic<bool> release{false};
    server.server().Post("/Mervale/MervaleWL",
                         [&](const httplib::Request&, httplib::Response& res) {
                             // Holding the reply back ensures that whatever is seen before release
                             // can only come from the cache.
                             while (!release)
                                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
                             res.set_content(R"({"rc":1})", "application/json");
                         });
    server.Start();
    AdsWL::serviceUrl = server.Url();

    engine::GameObject* go = engine::GameObject::Create("QnAds");
    // The placeholder is given its own size of 10 x 10, so it cannot be mistaken for the cached
    // picture, which is 60 x 1.6 = 96 wide.
    go->AddComponent<QnAds>()->gameImg = std::make_shared<engine::Texture>("icon", 10, 10);
    Frames(2);
    ASSERT_EQ(AdsWL::gameWLManager.gameWLS.size(), 1u);
    EXPECT_EQ(AdsWL::gameWLManager.id, 2);
    ASSERT_TRUE(AdsWL::gameWLManager.gameWLS[0]->texture);
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS[0]->texture->width, 96);
    EXPECT_EQ(AdsWL::ret, -1) << "the service has not answered yet";
    bool drawn = false;
    // Looks for the path of the cached picture among the draw commands: having the texture loaded
    // does not yet prove that the overlay draws it.
    for (const auto& c : Engine().gui().commands())
        if (c.kind == engine::GuiDrawCommand::Kind::Texture && c.texture == "QnAds/a.png")
            drawn = true;
    EXPECT_TRUE(drawn);
    // Ends the handler's polling loop so that the server can finish the request.
    release = true;
}

// ---------------------------------------------------------------- replies that change nothing

TEST_F(PromoTest, RepliesWithoutANewConfigurationChangeNothing) {
    // A configuration that would be accepted by itself. The cases with a wrong rc carry it as
    // data, so only the rc can be the reason for refusing them.
    const std::string good = Doc(9, Ad("com.tarnvale.promoc", "c.png", "http://127.0.0.1:1/c.png"));
    // Together with the closing half this is well-formed JSON, nested 100000 levels deep. A reader
    // that recurses once per level could run out of stack on it.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    const std::pair<const char*, std::string> cases[] = {
        {"rc not 0", nlohmann::json{{"rc", 3}, {"msg", "no"}, {"data", good}}.dump()},
        {"rc a word", nlohmann::json{{"rc", "zero"}, {"msg", "no"}, {"data", good}}.dump()},
        {"no rc", nlohmann::json{{"msg", "no"}, {"data", good}}.dump()},
        {"data an object", R"({"rc":0,"msg":"ok","data":{"game":{"id":9}}})"},
        {"malformed JSON", R"({"rc":0,"msg":"ok","data":")" + good},
        {"100000 deep", R"({"rc":0,"msg":"ok","data":)" + deep + "}"},
        {"not a document", R"({"rc":0,"msg":"ok","data":"<game><id>9</id><ads>"})"},
        {"bad id",
         nlohmann::json{{"rc", 0}, {"msg", "ok"}, {"data", "<game><id>x9</id></game>"}}.dump()},
        {"no game element", R"({"rc":0,"msg":"ok","data":"<other/>"})"},
        {"not JSON at all", "<html>502</html>"},
    };
    std::filesystem::create_directories(cacheDir);
    const std::string cached = Doc(1, Ad("com.tarnvale.promoa", "a.png", "http://x/a.png"));
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        // Each case starts from a fresh manager, since parsing merges and something wrongly
        // accepted in one case would otherwise spill into the next.
        AdsWL::gameWLManager = GameWLManager();
        ASSERT_TRUE(adsWL.ParseWeaponsXml(cached));
        WriteFile(CachePath("WL.wat"), cached);
        // The reply is handed over directly, without a transfer, so the results can be checked at
        // once and a busy client could only mean that a picture download was started.
        adsWL.getAdsRet(reply);
        EXPECT_EQ(AdsWL::gameWLManager.id, 1);
        ASSERT_EQ(AdsWL::gameWLManager.gameWLS.size(), 1u);
        EXPECT_EQ(AdsWL::gameWLManager.gameWLS[0]->package, "com.tarnvale.promoa");
        EXPECT_EQ(ReadAll(CachePath("WL.wat")), cached);
        EXPECT_FALSE(engine::WebClient::Current()->busy()) << "no download started";
    }
    // A numeric string serves as well as a number.
    adsWL.getAdsRet(nlohmann::json{{"rc", "0"}, {"msg", "ok"}, {"data", good}}.dump());
    // This also serves as the counter-check: the same document that was refused above is taken
    // once its rc is right.
    EXPECT_EQ(AdsWL::gameWLManager.id, 9);
    // The accepted document names a picture to fetch; that transfer is dropped, as its outcome
    // does not matter here.
    engine::WebClient::Current()->CancelAll();
}

TEST_F(PromoTest, DoctypesAndEntityDeclarationsExpandNothing) {
    WriteFile(DataDir() + "/secret.txt", "TOPSECRET");
    // One entity points at a local file, the others multiply: lol2 is 8 times "lol", 24
    // characters, and lol3 is 8 times lol2, 192 characters. The name element refers to both kinds.
    const std::string doc =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE game [\n"
        "  <!ENTITY secret SYSTEM \"file://" +
        DataDir() +
        "/secret.txt\">\n"
        "  <!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        "  <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
        "]>\n<game><id>5</id><ads><ad><name>&secret;&lol3;</name>"
        "<package>com.tarnvale.promoa</package></ad></ads></game>";
    // The document type does not make the parse fail; the entry is still taken, with the
    // references left unexpanded.
    ASSERT_TRUE(adsWL.ParseWeaponsXml(doc));
    ASSERT_EQ(AdsWL::gameWLManager.gameWLS.size(), 1u);
    const std::string& name = AdsWL::gameWLManager.gameWLS[0]->name;
    EXPECT_EQ(name.find("TOPSECRET"), std::string::npos);
    // The two references are 14 characters long as plain text, while lol3 alone would expand to
    // 192. A bound of 40 therefore separates the outcomes without fixing how unexpanded references
    // are represented.
    EXPECT_LT(name.size(), 40u) << name;
}

// ---------------------------------------------------------------- the document

TEST_F(PromoTest, ParsingMergesIntoWhatIsHeld) {
    // Package p.a occurs twice around p.b, so the order afterwards shows whether the repeat was
    // replaced in place or removed and appended. The four positions cover padded numbers, a
    // missing y, a bad x and a bad y followed by a surplus part.
    ASSERT_TRUE(adsWL.ParseWeaponsXml(
        Doc(1, Ad("p.a", "a.png", "u") + Ad("p.b", "b.png", "u") + Ad("p.a", "a2.png", "u2"),
            "<MenuShowPos> 40 , 12 </MenuShowPos><PlayShowPos>70</PlayShowPos>"
            "<StoreShowPos>abc,5</StoreShowPos><ExitShowPos>7,zz,99</ExitShowPos>")));
    GameWLManager& m = AdsWL::gameWLManager;
    // When the second p.a arrives, the first is removed and the new one goes to the end, leaving
    // p.b, p.a.
    ASSERT_EQ(m.gameWLS.size(), 2u) << "two ads of one package leave the later one";
    EXPECT_EQ(m.gameWLS[0]->package, "p.b");
    EXPECT_EQ(m.gameWLS[1]->filename, "a2.png");
    EXPECT_EQ(m.menuShowPos, engine::Vec2(40, 12));
    EXPECT_EQ(m.playShowPos, engine::Vec2(70, 410)) << "a missing y stays";
    EXPECT_EQ(m.storeShowPos, engine::Vec2(0, 410)) << "a bad x stops the reading";
    EXPECT_EQ(m.exitShowPos, engine::Vec2(7, 410)) << "a bad y leaves the x read";

    // A later document adds to the list: unmentioned entries stay, a known
    // package moves to the end, unmentioned fields keep their values.
    ASSERT_TRUE(adsWL.ParseWeaponsXml("<game><ads>" + Ad("p.b", "b9.png", "u9") + "</ads></game>"));
    ASSERT_EQ(m.gameWLS.size(), 2u);
    EXPECT_EQ(m.gameWLS[0]->package, "p.a");
    EXPECT_EQ(m.gameWLS[1]->filename, "b9.png");
    // The second document had no id element, so the id from the first one stays.
    EXPECT_EQ(m.id, 1);
    EXPECT_EQ(m.menuShowPos, engine::Vec2(40, 12));

    // A bad id aborts the whole document: nothing of it is taken.
    EXPECT_FALSE(adsWL.ParseWeaponsXml(Doc(2, Ad("p.c", "c.png", "u")).replace(9, 1, "two")));
    EXPECT_EQ(m.gameWLS.size(), 2u);
}

TEST_F(PromoTest, AdFieldsTakeTheirValuesOrKeepTheirDefaults) {
    // The junk element inside the ad and the notad element beside it are both skipped without
    // failing the parse. Numbers may have blanks around them, and boolean words are read in any
    // case.
    ASSERT_TRUE(adsWL.ParseWeaponsXml(
        "<game><ads><ad><junk>1</junk><package>p.x</package><adtype> 1 </adtype>"
        "<MenuShow>FALSE</MenuShow><StoreShow>True</StoreShow><PlayShow>yes</PlayShow>"
        "<ExitShow>tRuE</ExitShow><showinterval>30</showinterval><showcount>many</showcount>"
        "<name>A <b>bold</b> game</name></ad><notad/></ads></game>"));
    ASSERT_EQ(AdsWL::gameWLManager.gameWLS.size(), 1u);
    const GameWL& g = *AdsWL::gameWLManager.gameWLS[0];
    EXPECT_EQ(g.adtype, 1);
    EXPECT_FALSE(g.bMenuShow);
    EXPECT_TRUE(g.bStoreShow);
    EXPECT_TRUE(g.bPlayShow) << "not a boolean word: the default";
    EXPECT_TRUE(g.bExitShow);
    EXPECT_EQ(g.showinterval, 30);
    // The word "many" is not a number, so the default of 2 remains.
    EXPECT_EQ(g.showcount, 2);
    // Text inside nested markup belongs to the value: the pieces around and within the b element
    // are joined in order.
    EXPECT_EQ(g.name, "A bold game");
}

TEST_F(PromoTest, AtMostThirtyTwoEntriesAreKept) {
    std::string ads;
    for (int i = 0; i < 40; ++i)
        ads += Ad("p.n" + std::to_string(i), "n.png", "u");
    ASSERT_TRUE(adsWL.ParseWeaponsXml(Doc(1, ads)));
    ASSERT_EQ(AdsWL::gameWLManager.gameWLS.size(), 32u);
    // Of p.n0 to p.n39 the first 32 are kept, so the last one held is p.n31 and later arrivals are
    // dropped.
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS.back()->package, "p.n31");
    // A package already held may still be replaced.
    ASSERT_TRUE(adsWL.ParseWeaponsXml(Doc(2, Ad("p.n0", "z.png", "u"))));
    // With the list full, p.n0 is still accepted because its old entry makes room. As a
    // replacement it moves from the front to the back, which is where it is looked for.
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS.back()->filename, "z.png");
}

// ---------------------------------------------------------------- files

TEST_F(PromoTest, OnlyPictureNamesBecomeFiles) {
    // The length limit applies to the part before the extension: 64 characters pass and 65 do not.
    // The name with a NUL needs its length of 7 given, or the string would end after "a".
    const std::pair<std::string, bool> names[] = {
        {"icon.png", true},
        {"A_b-9.JPG", true},
        {"x.jpeg", true},
        {std::string(64, 'a') + ".png", true},
        {std::string(65, 'a') + ".png", false},
        {"..", false},
        {"../evil.png", false},
        {"/tmp/abs.png", false},
        {"a/b.png", false},
        {std::string("a\0b.png", 7), false},
        {".png", false},
        {"evil.exe", false},
        {"evil.png.sh", false},
        {"", false},
        {"é.png", false},
        {"a b.png", false},
        {"WL.wat", false},  // the cache file has a path of its own
    };
    for (const auto& [name, ok] : names) {
        EXPECT_EQ(FileManager::IsPictureName(name), ok) << name;
        // PathForFile answers a refused name with an empty path, so it has to agree with
        // IsPictureName on each row.
        EXPECT_EQ(FileManager::PathForFile(name).empty(), !ok) << name;
    }
    EXPECT_EQ(FileManager::CachePath(), cacheDir + "/WL.wat");
    // Here the file name is the right one but the folder is not. Both paths lead to the same place
    // beside the cache, once directly and once through "..", and the final check looks for a file
    // there.
    EXPECT_FALSE(FileManager::SaveNativeFile("x", DataDir() + "/WL.wat"));
    EXPECT_FALSE(FileManager::SaveNativeFile("x", cacheDir + "/../WL.wat"));
    EXPECT_FALSE(Exists(DataDir() + "/WL.wat"));
}

TEST_F(PromoTest, HostileFileNamesWriteNothingOutsideTheCache) {
    WriteFile(serverDir + "/p.png", Picture(4, 4));
    LoopbackServer server;
    // The picture is served correctly for each of the ads, so a file that fails to appear was
    // refused because of its name and not because the download failed.
    server.server().Get("/p.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(ReadAll(serverDir + "/p.png"), "image/png");
    });
    server.Start();
    const std::string url = server.Url("/p.png");
    std::string ads;
    int n = 0;
    // Each name gets its own package below, p.h0 to p.h6, because ads sharing a package would
    // replace one another and leave only the last name tested.
    for (const std::string& name :
         {std::string(".."), std::string("../escaped.png"), DataDir() + "/absolute.png",
          std::string("sub/dir.png"), std::string(70, 'x') + ".png", std::string("WL.wat"),
          std::string("nul&#0;.png")})
        ads += Ad("p.h" + std::to_string(n++), name, url);
    // A symlink planted in the cache under a good name points outside it.
    std::filesystem::create_directories(cacheDir);
    // The link's target holds known text, so a write that followed the link would show up as
    // changed content.
    WriteFile(DataDir() + "/target.png", "untouched");
    std::filesystem::create_symlink(DataDir() + "/target.png", CachePath("planted.png"));
    ads += Ad("p.link", "planted.png", url);
    std::string doc = Doc(1, ads);
    adsWL.getAdsRet(nlohmann::json{{"rc", 0}, {"msg", "ok"}, {"data", doc}}.dump());
    SettleNet();

    // Listing the whole folder also catches a file written under an unexpected name. The names are
    // sorted because directory iteration has no defined order.
    std::vector<std::string> outside;
    for (const auto& e : std::filesystem::directory_iterator(DataDir()))
        outside.push_back(e.path().filename().string());
    std::sort(outside.begin(), outside.end());
    EXPECT_EQ(outside, (std::vector<std::string>{"cache", "server", "target.png"}));
    EXPECT_EQ(ReadAll(DataDir() + "/target.png"), "untouched");
    std::vector<std::string> inside;
    for (const auto& e : std::filesystem::directory_iterator(cacheDir))
        inside.push_back(e.path().filename().string());
    std::sort(inside.begin(), inside.end());
    // Only the document and the picture with an acceptable name are left, with no subfolder and no
    // temporary file.
    EXPECT_EQ(inside, (std::vector<std::string>{"WL.wat", "planted.png"}));
    EXPECT_FALSE(std::filesystem::is_symlink(CachePath("planted.png")))
        << "the download replaced the link, never wrote through it";
    EXPECT_EQ(ReadAll(CachePath("WL.wat")), doc) << "a picture never lands on the cache file";
    EXPECT_TRUE(Log().Contains("gets no picture"));

    AdsWL::gameWLManager.loadTextures();
    int withPicture = 0;
    for (const auto& g : AdsWL::gameWLManager.gameWLS)
        withPicture += g->texture ? 1 : 0;
    // Of the eight entries, seven have refused names; only p.link has a file from which a texture
    // can be made.
    EXPECT_EQ(withPicture, 1);
}

TEST_F(PromoTest, TheCacheIsNeverReadThroughASymlink) {
    std::filesystem::create_directories(cacheDir);
    // The target is a valid document with id 8, so an id still at -1 afterwards shows that the
    // link was not followed, rather than that the content was unusable.
    WriteFile(DataDir() + "/elsewhere.xml", Doc(8, Ad("p.s", "s.png", "u")));
    std::filesystem::create_symlink(DataDir() + "/elsewhere.xml", CachePath("WL.wat"));
    EXPECT_FALSE(FileManager::ReadFile(CachePath("WL.wat")));
    // Starting the overlay is what reads the cache, so this checks the real start-up path besides
    // the direct ReadFile call.
    engine::GameObject::Create("QnAds")->AddComponent<QnAds>();
    Frames();
    EXPECT_EQ(AdsWL::gameWLManager.id, -1);
}

TEST_F(PromoTest, AFailedDownloadKeepsThePictureAlreadyThere) {
    LoopbackServer server;
    std::atomic<bool> release{false};
    server.server().Get("/missing.png",
                        [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // The request itself succeeds here; it is the content that is no picture.
    server.server().Get("/html.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>hello</html>", "text/html");
    });
    // Sends blocks of 65536 bytes for as long as release is false, so the client has to end the
    // transfer by itself.
    server.server().Get("/endless.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("image/png", [&](size_t, httplib::DataSink& sink) {
            static const std::string block(65536, 'x');
            return !release && sink.write(block.data(), block.size());
        });
    });
    // Redirects to another scheme: the download must not turn into reading a local file.
    server.server().Get("/tofile.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    // Redirects to itself without end. The address is worked out inside the handler because the
    // port is known only after Start.
    server.server().Get("/loop.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(server.Url("/loop.png"));
    });
    server.Start();
    std::filesystem::create_directories(cacheDir);
    const std::string old = Picture(8, 8);
    for (const char* path :
         {"/missing.png", "/html.png", "/endless.png", "/tofile.png", "/loop.png"}) {
        SCOPED_TRACE(path);
        // The old picture is written anew for each path, so damage done by one failure cannot be
        // blamed on the next.
        WriteFile(CachePath("keep.png"), old);
        AdsWL::bUpdateImageToBtn = false;
        FileManager::DownloadFile(server.Url(path), CachePath("keep.png"));
        SettleNet();
        EXPECT_EQ(ReadAll(CachePath("keep.png")), old);
        EXPECT_FALSE(AdsWL::bUpdateImageToBtn);
    }
    // Lets the endless provider return false, so its handler can finish.
    release = true;
    std::vector<std::string> inside;
    for (const auto& e : std::filesystem::directory_iterator(cacheDir))
        inside.push_back(e.path().filename().string());
    EXPECT_EQ(inside, std::vector<std::string>{"keep.png"}) << "no temporary file left behind";
}

TEST_F(PromoTest, APictureClaimingAHugeSizeGetsNoTexture) {
    std::filesystem::create_directories(cacheDir);
    std::string png = Picture(2, 2);
    // Rewrite the header to claim 65535 x 65535 (and mend its checksum).
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
    };
    // In a PNG the 8-byte signature and the header chunk's length and type come first, which puts
    // the width at byte 16 and the height at byte 20. Both are big-endian, so 65535 is stored as
    // 00 00 ff ff.
    put(16, 65535);
    put(20, 65535);
    // The checksum at byte 29 covers the chunk type and its 13 data bytes, 17 bytes from offset
    // 12. It has to be computed after both sizes are changed; otherwise the picture could be
    // refused for a bad checksum and the size limit would go untested.
    put(29,
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
    WriteFile(CachePath("huge.png"), png);
    WriteFile(CachePath("fine.png"), Picture(10, 10));
    ASSERT_TRUE(
        adsWL.ParseWeaponsXml(Doc(1, Ad("p.h", "huge.png", "u") + Ad("p.f", "fine.png", "u"))));
    AdsWL::gameWLManager.loadTextures();
    EXPECT_FALSE(AdsWL::gameWLManager.gameWLS[0]->texture);
    ASSERT_TRUE(AdsWL::gameWLManager.gameWLS[1]->texture) << "the other entries go on";
    // The small picture is scaled as usual, 10 x 1.6 = 16.
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS[1]->texture->width, 16);
    EXPECT_TRUE(Log().Contains("larger than 4096 x 4096"));
}

TEST_F(PromoTest, AnEndlessOrSilentServiceIsCutOffAndChangesNothing) {
    LoopbackServer server;
    std::atomic<bool> release{false};
    server.server().Post("/Mervale/MervaleWL", [&](const httplib::Request&,
                                                   httplib::Response& res) {
        // An unending reply in blocks of 16384 bytes. Sixteen of them make exactly 262144, the
        // limit named in the log, so the next one goes over it.
        res.set_chunked_content_provider("application/json", [&](size_t, httplib::DataSink& sink) {
            static const std::string block(16384, '[');
            return !release && sink.write(block.data(), block.size());
        });
    });
    server.Start();
    AdsWL::serviceUrl = server.Url();
    adsWL.getAds();
    SettleNet();
    release = true;
    // No rc could be read from the cut-off reply, so ret keeps the value of a failed fetch.
    EXPECT_EQ(AdsWL::ret, -1);
    EXPECT_TRUE(Log().Contains("larger than 262144 bytes"));
}

}  // namespace

namespace {

TEST_F(PromoTest, OneOverlayServesTheWholeProcessAndFetchesOnce) {
    promo::PromoServer server(serverDir);
    WriteFile(serverDir + "/catalogue.xml",
              Doc(1, Ad("com.tarnvale.promoa", "a.png", "{{server}}/a.png")));
    WriteFile(serverDir + "/a.png", Picture(20, 20));
    ASSERT_TRUE(server.Bind("127.0.0.1", 0));
    server.StartInBackground();
    AdsWL::serviceUrl = "http://127.0.0.1:" + std::to_string(server.port());
    // The scenes have to be registered before Start can load one by name.
    content::RegisterScenes();
    Start("Garage");
    Frames(2);
    SettleNet();
    // Kept as a bare pointer purely for comparison: after each scene change the same object must
    // still be the overlay.
    QnAds* first = QnAds::qnAds.get();
    ASSERT_NE(first, nullptr);
    for (const char* scene : {"Play0", "Garage", "Play1"}) {
        LoadScene(scene);
        Frames(3);
        EXPECT_EQ(QnAds::qnAds.get(), first) << scene;
        int overlays = 0;
        // The static pointer alone would not reveal a second overlay brought in by a scene, so the
        // active ones in the world are counted as well.
        engine::World::Current()->ForEachComponent([&](engine::Component* c) {
            if (dynamic_cast<QnAds*>(c) && c->isActiveAndEnabled()) ++overlays;
        });
        EXPECT_EQ(overlays, 1) << scene;
    }
    SettleNet();
    // Garage, Play0, Garage again and Play1 make four scene starts, yet only one request may reach
    // the service.
    EXPECT_EQ(server.requests(), 1);
}

}  // namespace
