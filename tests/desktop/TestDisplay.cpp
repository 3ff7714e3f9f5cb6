/*
 * Provides the window tests with an X display, either the inherited one or an Xvfb child process.
 * The first Ensure call decides, and the globals keep its answer and reason for later calls. A
 * started server is published through DISPLAY, so Ensure must run before a window is opened, and
 * it is stopped at exit.
 */
#include "TestDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace desktoptest {

namespace {

pid_t g_xvfb = -1;
bool g_tried = false;
bool g_ok = false;
std::string g_why;

void StopXvfb() {
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = -1;
    }
}

std::string FindInPath(const char* exe) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string candidate = p.substr(start, end - start) + "/" + exe;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

bool StartXvfb(std::string& why) {
    std::string xvfb = FindInPath("Xvfb");
    if (xvfb.empty()) {
        why = "no display: DISPLAY is not set and Xvfb is not installed (apt-get install xvfb)";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no display: pipe failed";
        return false;
    }
    // Everything the child needs is made before the fork: it may only exec.
    std::string fd = std::to_string(fds[1]);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // -displayfd picks a free display number and writes it to the pipe.
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24",
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, an Xvfb that dies early shows up as end of file instead
    // of a full wait.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        why = "no display: could not start Xvfb";
        return false;
    }
    g_xvfb = pid;
    std::atexit(StopXvfb);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Reads up to the newline: "99" and a newline make DISPLAY ":99". The 15 s limit applies to
    // each wait, not to the whole number.
    while (poll(&p, 1, 15000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) {
        StopXvfb();
        why = "no display: Xvfb did not start";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace

bool TestDisplay::Ensure(std::string& why) {
    if (!g_tried) {
        g_tried = true;
        const char* d = std::getenv("DISPLAY");
        bool haveDisplay = d && *d;
        const char* choice = std::getenv("CARRUN_TEST_DISPLAY");
        bool inherit = choice && std::string(choice) == "inherit";
        // A display that is already set is used only on request or when Xvfb is missing; otherwise
        // the tests get their own server.
        if (haveDisplay && (inherit || FindInPath("Xvfb").empty()))
            g_ok = true;
        else
            g_ok = StartXvfb(g_why);
    }
    why = g_why;
    return g_ok;
}

}  // namespace desktoptest
