#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/host/HostInterface.h"

namespace engine {

/// The installed host and its message queue. A host posts its answers with
/// SendMessage at any moment (even from inside a call the game made); the
/// engine hands them to the receiver between frames, before input, in the
/// order they were sent, so the game never sees one arrive in the middle of
/// its own call.
class Host {
public:
    using Receiver = std::function<void(const std::string&)>;

    /// Installs a host; nullptr goes back to "no host".
    static void Install(std::shared_ptr<HostInterface> host);
    static HostInterface& Current();
    static bool Present() { return Current().Present(); }

    /// Queues a message for the game.
    static void SendMessage(std::string message);
    /// The game's side that takes the messages; nullptr while none is there.
    static void SetReceiver(Receiver receiver);
    static bool HasReceiver();
    /// Hands every queued message to the receiver (the engine, once a frame).
    /// Messages sent while delivering wait for the next frame; messages that
    /// find no receiver are dropped with a warning.
    static void DeliverMessages();
    static std::size_t pendingMessages();

    /// No host, no receiver, an empty queue (tests of a fresh process).
    static void ResetForTests();
};

}  // namespace engine
