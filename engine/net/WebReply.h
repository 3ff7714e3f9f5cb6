#pragma once
#include <string>

namespace engine {

/// What a finished web transfer brought back.
struct WebReply {
    /// The address asked for.
    std::string url;
    /// HTTP status of the last response; 0 when none arrived.
    long status = 0;
    /// Empty on success; otherwise why the transfer failed (transport
    /// error, time-out, refused address, a reply over its cap, an HTTP
    /// status outside 200-299).
    std::string error;
    /// The reply body (bytes, not necessarily text).
    std::string body;

    bool ok() const { return error.empty(); }
};

}  // namespace engine
