/*
 * Answers questions about the running program, records quit requests and hands web addresses to
 * the user's browser. The quit, launcher and child process data live in one AppState that the
 * static methods share. An address passes IsOpenableUrl first and then goes to the installed
 * launcher or, without one, to SpawnXdgOpen. Processes started there are remembered and reaped
 * when a later address is opened.
 */
#include "engine/device/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/host/Host.h"
#include "engine/log/Debug.h"

extern char** environ;

namespace engine {

bool Application::isDesktop() {
    return !Host::Present();
}

namespace {

constexpr std::size_t kMaxUrlLength = 4096;

struct AppState {
    bool quitRequested = false;
    std::function<void()> quitHandler;
    std::function<bool(const std::string&)> launcher;
    // Openers that were started and not yet waited for; ReapChildren removes them.
    std::vector<pid_t> children;
};

// A function-local static is built on first use, so other static initialisers can call into
// Application.
AppState& State() {
    static AppState s;
    return s;
}

// The characters a URL may hold (RFC 3986: unreserved, reserved, and '%').
bool UrlChar(unsigned char c) {
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(static_cast<char>(c)) !=
           std::string_view::npos;
}

bool Hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only s is lowered, so prefix must already be lowercase.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// For the log: an address as text that cannot break the log line.
std::string Printable(std::string_view url) {
    std::string out;
    for (std::size_t i = 0; i < url.size() && i < 200; ++i) {
        // The unsigned cast keeps bytes from 0x80 up out of the negative range; a newline comes
        // out as the four characters \x0a.
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c >= 0x7f)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
    }
    if (url.size() > 200) out += "...";
    return out;
}

void ReapChildren() {
    auto& kids = State().children;
    // With WNOHANG, waitpid returns 0 while the child still runs, and only then is the pid kept. A
    // positive result means the child was reaped, and -1 that there is nothing left to wait for,
    // so both drop the entry.
    std::erase_if(kids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SpawnXdgOpen(const std::string& url) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        // Without a desktop, xdg-open falls back to a terminal browser in our terminal.
        Debug::LogWarning("OpenURL: no graphical session to open {}", Printable(url));
        return false;
    }
    // Collecting finished openers here keeps zombies from piling up without blocking the game or
    // needing a SIGCHLD handler.
    ReapChildren();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener gets no keyboard input of ours.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string prog = "xdg-open";
    // argv takes non-const char pointers, hence the writable copy of the program name and the
    // cast. The list must end with nullptr.
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns the error number itself instead of setting errno.
    // Zero means the process was started, not that a page was shown.
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Debug::LogError("OpenURL: cannot start xdg-open ({})", rc);
        return false;
    }
    State().children.push_back(pid);
    return true;
}

}  // namespace

SystemLanguage Application::systemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset, so the next one is tried.
        if (v && *v) return SystemLanguageFromLocale(v);
    }
    return SystemLanguage::Unknown;
}

void Application::Quit() {
    AppState& s = State();
    // The flag is set before the handler runs, so the handler already sees quitRequested() as
    // true. Without a handler the flag is the only effect.
    s.quitRequested = true;
    if (s.quitHandler) s.quitHandler();
}

bool Application::quitRequested() {
    return State().quitRequested;
}

void Application::SetQuitHandler(std::function<void()> handler) {
    State().quitHandler = std::move(handler);
}

// Checks length, scheme, characters and then the host and port, working on views into url without
// copying.
bool Application::IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > kMaxUrlLength) return false;
    std::size_t schemeEnd;
    if (StartsWithNoCase(url, "http://"))
        schemeEnd = 7;
    else if (StartsWithNoCase(url, "https://"))
        schemeEnd = 8;
    else
        return false;
    for (std::size_t i = 0; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!UrlChar(c)) return false;
        // A '%' needs two hex digits after it inside the string: "%2F" passes, while "%2" at the
        // end and "%zz" are refused.
        if (c == '%' && (i + 2 >= url.size() || !Hex(url[i + 1]) || !Hex(url[i + 2]))) return false;
    }
    // The authority runs to the first '/', '?' or '#'; its host must not be empty.
    std::string_view rest = url.substr(schemeEnd);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The last '@' ends the user part, so what is checked as the host is the text after it.
    std::size_t at = authority.rfind('@');
    std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
    std::string_view host;
    std::string_view port;
    // An IPv6 host stands in brackets because it holds colons itself: "[::1]:80" gives host "::1"
    // and port "80". Only a port may follow the closing bracket.
    if (!hostPort.empty() && hostPort.front() == '[') {
        std::size_t close = hostPort.find(']');
        if (close == std::string_view::npos) return false;
        host = hostPort.substr(1, close - 1);
        std::string_view after = hostPort.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return false;
            port = after.substr(1);
        }
    } else {
        // Splitting at the first colon leaves any further colon in port, where the digit check
        // refuses it.
        std::size_t colon = hostPort.find(':');
        host = hostPort.substr(0, colon);
        if (colon != std::string_view::npos) port = hostPort.substr(colon + 1);
    }
    if (host.empty()) return false;
    if (host.find_first_of("[]") != std::string_view::npos) return false;
    // An absent or empty port passes, since all_of is true for an empty range; the numeric range
    // is not checked.
    return std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Debug::LogWarning("OpenURL: refused '{}'", Printable(url));
        return false;
    }
    // The view need not end in a null character, but the spawned program's argument must, so the
    // address is copied into a string.
    std::string u(url);
    AppState& s = State();
    if (s.launcher) return s.launcher(u);
    return SpawnXdgOpen(u);
}

void Application::SetUrlLauncher(std::function<bool(const std::string&)> launcher) {
    State().launcher = std::move(launcher);
}

void Application::Reset() {
    // The list of children is kept, so openers already started can still be reaped.
    AppState& s = State();
    s.quitRequested = false;
    s.quitHandler = nullptr;
    s.launcher = nullptr;
}

}  // namespace engine
