#include "platform/desktop/GlQueuedUpload.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace platform {

namespace {

// Mesa queues calls in batches of 8 KiB; two pieces and their headers fit one.
constexpr std::size_t kPiece = 4000;

}  // namespace

void QueueBufferSubData(unsigned target, std::size_t offset, const void* data, std::size_t bytes) {
    const auto* from = static_cast<const unsigned char*>(data);
    for (std::size_t done = 0; done < bytes; done += kPiece) {
        const std::size_t n = std::min(kPiece, bytes - done);
        glBufferSubData(target, static_cast<GLintptr>(offset + done), static_cast<GLsizeiptr>(n),
                        from + done);
    }
}

}  // namespace platform
