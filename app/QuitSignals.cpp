/*
 * Signal handlers that only raise a flag, for the program to poll.
 */
#include "app/QuitSignals.h"

#include <signal.h>

namespace app {

namespace {
volatile sig_atomic_t g_received = 0;

void OnSignal(int) {
    g_received = 1;
}
}  // namespace

void QuitSignals::Install() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // Restartable system calls resume after the handler instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool QuitSignals::Received() {
    return g_received != 0;
}

void QuitSignals::Reset() {
    g_received = 0;
}

}  // namespace app
