#pragma once
#include <cstddef>

namespace engine {

/// Bounds on one web transfer. The defaults suit talking to a server the game
/// does not control: it may be slow, silent, endless or redirect anywhere.
struct WebLimits {
    /// Time to connect, in seconds.
    double connectTimeout = 5;
    /// Time for the whole transfer, in seconds.
    double totalTimeout = 20;
    /// The transfer is dropped when it stays under this many bytes a second...
    long lowSpeedBytes = 100;
    /// ...for this many seconds.
    long lowSpeedSeconds = 10;
    /// Largest reply body kept; the transfer stops once past it.
    std::size_t maxBytes = 256 * 1024;
    /// Redirects followed (to http and https addresses only).
    long maxRedirects = 3;
};

}  // namespace engine
