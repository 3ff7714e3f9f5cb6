/*
 * Keeps the current session in a function-local static built on first use. Install never stores
 * null, which is why Current can dereference the slot unchecked.
 */
#include "traffic/TrafficSession.h"

#include <utility>

namespace {
std::shared_ptr<TrafficSession>& SessionSlot() {
    static std::shared_ptr<TrafficSession> session = std::make_shared<TrafficSession>();
    return session;
}
}  // namespace

void TrafficSession::Install(std::shared_ptr<TrafficSession> session) {
    SessionSlot() = session ? std::move(session) : std::make_shared<TrafficSession>();
}

TrafficSession& TrafficSession::Current() {
    return *SessionSlot();
}
