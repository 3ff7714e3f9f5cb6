/*
 * Checks what FileSink does with the file at its path: create it with mode 0600, tighten and
 * append to an existing one, or refuse anything that isn't a regular file. Each test works in its
 * own TempDir and reads the result back from disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "../storage/TempDir.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

using test::TempDir;

TEST(FileSinkTest, ANewLogIsOwnerOnlyWhateverTheUmask) {
    TempDir dir;
    // With no umask bits to hide behind, the mode seen below is the one the sink asked for. The
    // umask belongs to the whole process, so it is put back.
    mode_t old = umask(0);
    {
        FileSink sink(dir.Path("carrun.log"));
        ASSERT_TRUE(sink.IsOpen()) << sink.error();
        sink.Write(LogLevel::Info, "first");
    }
    umask(old);
    FileSink again(dir.Path("carrun.log"));
    again.Write(LogLevel::Error, "second");
    struct stat st {};
    ASSERT_EQ(stat(dir.Path("carrun.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string text = dir.Read("carrun.log");
    EXPECT_NE(text.find("[info] first\n"), std::string::npos);
    EXPECT_NE(text.find("[error] second\n"), std::string::npos);
}

TEST(FileSinkTest, AnOldLogOthersCouldReadBecomesOwnerOnlyAndKeepsItsLines) {
    TempDir dir;
    dir.Write("carrun.log", "old line\n");
    ASSERT_EQ(chmod(dir.Path("carrun.log").c_str(), 0644), 0);
    {
        FileSink sink(dir.Path("carrun.log"));
        ASSERT_TRUE(sink.IsOpen()) << sink.error();
        sink.Write(LogLevel::Info, "new line");
    }
    struct stat st {};
    ASSERT_EQ(stat(dir.Path("carrun.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string text = dir.Read("carrun.log");
    // rfind from position 0 tests for a prefix: the old line must still come first, so the sink
    // appends rather than truncates.
    EXPECT_EQ(text.rfind("old line\n", 0), 0u) << text;
    EXPECT_NE(text.find("[info] new line\n"), std::string::npos);
}

TEST(FileSinkTest, ASymlinkOrAPipeInTheLogsPlaceIsRefused) {
    TempDir dir;
    dir.Write("elsewhere", "untouched\n");
    ASSERT_EQ(symlink(dir.Path("elsewhere").c_str(), dir.Path("carrun.log").c_str()), 0);
    FileSink linked(dir.Path("carrun.log"));
    EXPECT_FALSE(linked.IsOpen());
    // Writing to a sink that failed to open must do nothing, in particular not follow the link.
    linked.Write(LogLevel::Error, "must not arrive");
    EXPECT_EQ(dir.Read("elsewhere"), "untouched\n");

    ASSERT_EQ(mkfifo(dir.Path("pipe.log").c_str(), 0600), 0);
    // Opening a pipe for writing normally blocks until a reader appears, so a sink that did so
    // would hang here.
    FileSink piped(dir.Path("pipe.log"));
    EXPECT_FALSE(piped.IsOpen());
    EXPECT_FALSE(piped.error().empty());
}

}  // namespace
}  // namespace engine
