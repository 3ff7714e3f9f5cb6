/*
 * Exercises the static Application facade and the mapping from locale names to SystemLanguage. The
 * fixture replaces the URL launcher with a lambda that records addresses, so a test can compare
 * what reached the launcher with what was asked for. Launcher, quit flag and quit handler are
 * shared static state, hence the Reset on both sides of a fixture test. Two tests also change
 * environment variables and put the old values back themselves.
 */
#include "engine/device/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Debug.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        // The lambda holds a pointer to this fixture, so it must not be called after the test has
        // ended. Returning true reports a successful launch to OpenURL.
        Application::SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { Application::Reset(); }
    std::vector<std::string> opened;
};

TEST_F(ApplicationTest, OpenUrlPassesWebAddressesThroughUnchanged) {
    const std::string ok[] = {
        "https://play.google.com/store/apps/details?id=com.tarnvale.promob",
        "http://example.com",
        "HTTPS://Example.COM/a%20b?q=1&r=(2)#top",
        "http://user@[2001:db8::1]:8080/privacy",
        "http://192.168.0.1:80/",
    };
    for (const std::string& url : ok) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(Application::OpenURL(url));
    }
    // Comparing whole vectors pins order and count as well as text: the upper-case scheme and the
    // %20 must arrive as written.
    EXPECT_EQ(opened, std::vector<std::string>(std::begin(ok), std::end(ok)));
}

TEST_F(ApplicationTest, OpenUrlRefusesAndLogsEverythingButPlainWebAddresses) {
    // The entries cover wrong schemes, missing hosts, a bad port, control and shell characters,
    // non-ASCII text, broken percent escapes and excess length. The entry with a NUL gives its
    // length, 19 + 1 + 4 = 24, because a plain literal would end at the NUL and become an
    // acceptable address.
    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "market://details?id=com.tarnvale.carrun",
        "ftp://example.com/",
        "httpx://example.com",
        "http:example.com",
        "http://",
        "http:///path",
        "http://:80/",
        "http://example.com:8o/",
        "http://example.com/a b",
        "http://example.com/\nrm -rf ~",
        std::string("http://example.com/\0evil", 24),
        "http://example.com/\x1b[31m",
        "http://example.com/\x7f",
        "http://exämple.com/",
        "http://example.com/\"onload",
        "http://example.com/<script>",
        "http://example.com/a\\b",
        "http://example.com/`id`",
        "http://example.com/$(id)|x",
        "http://example.com/%zz",
        "http://example.com/%4",
        "http://[::1/",
        " http://example.com",
        "-http://example.com",
        "http://example.com/" + std::string(5000, 'a'),
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        // A fresh capture for each address keeps one refusal's warning from satisfying the check
        // for the next.
        ScopedLogCapture log;
        EXPECT_FALSE(Application::OpenURL(url));
        EXPECT_TRUE(log->Contains(LogLevel::Warning, "OpenURL: refused"));
        // An address containing a newline must not split its own log entry into two lines.
        for (auto& entry : log->Entries())
            EXPECT_EQ(entry.message.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(opened.empty());
}

// Without a desktop session xdg-open would start a terminal browser in ours.
TEST_F(ApplicationTest, OpenUrlStartsNothingWithoutAGraphicalSession) {
    Application::SetUrlLauncher(nullptr);
    // The values are copied because setenv and unsetenv may invalidate what getenv returned; an
    // empty optional means the variable was not set.
    std::optional<std::string> display, wayland;
    if (const char* d = std::getenv("DISPLAY")) display = d;
    if (const char* w = std::getenv("WAYLAND_DISPLAY")) wayland = w;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    {
        ScopedLogCapture log;
        EXPECT_FALSE(Application::OpenURL("https://example.com/"));
        EXPECT_TRUE(log->Contains("no graphical session"));
    }
    if (display) setenv("DISPLAY", display->c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", wayland->c_str(), 1);
}

TEST_F(ApplicationTest, QuitRaisesTheFlagAndCallsTheRuntimesHandler) {
    int calls = 0;
    Application::SetQuitHandler([&] { ++calls; });
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(calls, 1);
    // Reset must drop the handler along with the flag, which is why the second Quit leaves calls
    // at 1.
    Application::Reset();
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();  // no handler: only the flag
    EXPECT_EQ(calls, 1);
}

TEST(SystemLanguageTest, LocaleNamesMapToTheLanguageList) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Encoding and @modifier don't affect the result. For Chinese the territory or script decides:
    // CN, SG and Hans give simplified, TW, HK and Hant traditional, and a bare "zh" stays generic.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"de_DE@euro", SystemLanguage::German},
        {"pt_BR.utf8", SystemLanguage::Portuguese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"he_IL", SystemLanguage::Hebrew},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"tlh_XX", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language);
    }
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
    // Pins the number itself, so adding or moving enumerators ahead of English fails here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST(SystemLanguageTest, LcAllWinsOverLang) {
    std::optional<std::string> saved[3];
    const char* vars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i)
        if (const char* v = std::getenv(vars[i])) saved[i] = v;
    // With LC_MESSAGES unset and LC_ALL empty, the lookup has to fall through to LANG and give
    // French; the Japanese LC_ALL set below must then win over the same LANG.
    setenv("LANG", "fr_FR.UTF-8", 1);
    unsetenv("LC_MESSAGES");
    setenv("LC_ALL", "", 1);  // set but empty counts as unset
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Japanese);
    for (int i = 0; i < 3; ++i) {
        if (saved[i])
            setenv(vars[i], saved[i]->c_str(), 1);
        else
            unsetenv(vars[i]);
    }
}

}  // namespace
}  // namespace engine
