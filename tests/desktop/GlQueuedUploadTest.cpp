// Buffer writes cut into pieces for threaded GL land byte for byte where a
// single write would have put them.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "DesktopFixture.h"
#include "platform/desktop/GlQueuedUpload.h"

namespace desktoptest {
namespace {

class GlQueuedUploadTest : public DesktopTest {};

TEST_F(GlQueuedUploadTest, PiecesAddUpToTheWholeWriteAtAnyOffsetAndSize) {
    Open();
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr std::size_t kCapacity = 20000;
    struct Case {
        std::size_t offset, bytes;
    };
    // Around the piece size, several pieces with a short last one, and none.
    for (Case c : {Case{0, 0}, Case{0, 1}, Case{0, 3999}, Case{0, 4000}, Case{0, 4001},
                   Case{7, 12345}, Case{3, 8000}, Case{kCapacity - 9001, 9001}}) {
        std::vector<std::uint8_t> before(kCapacity, 0xEE);
        glBufferData(GL_ARRAY_BUFFER, kCapacity, before.data(), GL_STREAM_DRAW);
        std::vector<std::uint8_t> data(c.bytes);
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(i * 131 + i / 4000);
        platform::QueueBufferSubData(GL_ARRAY_BUFFER, c.offset, data.data(), data.size());
        std::vector<std::uint8_t> expected = before;
        std::copy(data.begin(), data.end(), expected.begin() + static_cast<long>(c.offset));
        std::vector<std::uint8_t> got(kCapacity);
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, kCapacity, got.data());
        EXPECT_TRUE(got == expected) << "offset " << c.offset << ", " << c.bytes << " bytes";
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(1, &buffer);
}

}  // namespace
}  // namespace desktoptest
