/*
 * Reports no host on the desktop, or anywhere while testMode is set.
 */
#include "host/HostPresence.h"

#include "engine/device/Application.h"

bool HostPresence::Absent() {
    return engine::Application::isDesktop() || testMode;
}
