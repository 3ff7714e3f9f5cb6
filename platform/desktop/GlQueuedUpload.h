#pragma once
#include <cstddef>

namespace platform {

/// Writes bytes into the buffer bound to target from offset on, in pieces
/// small enough for GL run on a driver thread (Mesa's) to copy into its
/// queue: one large write would make the game's thread wait until every
/// call before it had been carried out. Elsewhere it is a plain write.
void QueueBufferSubData(unsigned target, std::size_t offset, const void* data, std::size_t bytes);

}  // namespace platform
