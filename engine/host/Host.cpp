#include "engine/host/Host.h"

#include <deque>
#include <utility>

#include "engine/log/Debug.h"

namespace engine {

namespace {
struct HostState {
    std::shared_ptr<HostInterface> host = std::make_shared<HostInterface>();
    Host::Receiver receiver;
    std::deque<std::string> queue;
};
HostState& State() {
    static HostState state;
    return state;
}
// A host flooding the queue must not grow it without end.
constexpr std::size_t kMaxQueued = 256;
}  // namespace

void Host::Install(std::shared_ptr<HostInterface> host) {
    State().host = host ? std::move(host) : std::make_shared<HostInterface>();
}

HostInterface& Host::Current() {
    return *State().host;
}

void Host::SendMessage(std::string message) {
    auto& q = State().queue;
    if (q.size() >= kMaxQueued) {
        Debug::LogWarning("host message '{}' dropped: {} already waiting", message, q.size());
        return;
    }
    q.push_back(std::move(message));
}

void Host::SetReceiver(Receiver receiver) {
    State().receiver = std::move(receiver);
}

bool Host::HasReceiver() {
    return static_cast<bool>(State().receiver);
}

void Host::DeliverMessages() {
    HostState& s = State();
    if (s.queue.empty()) return;  // the usual frame: nothing to build a batch for
    std::deque<std::string> batch;
    batch.swap(s.queue);
    for (const std::string& m : batch) {
        if (!s.receiver) {
            Debug::LogWarning("host message '{}' dropped: no receiver in this scene", m);
            continue;
        }
        // A copy: the receiver may replace itself while it runs.
        Receiver r = s.receiver;
        r(m);
    }
}

std::size_t Host::pendingMessages() {
    return State().queue.size();
}

void Host::ResetForTests() {
    Install(nullptr);
    State().receiver = nullptr;
    State().queue.clear();
}

}  // namespace engine
