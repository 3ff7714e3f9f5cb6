/*
 * Turns names and paths into files of one cache folder, and reads, writes and downloads them
 * there. SetFolder has to run first: with an empty folder the path builders return nothing and
 * reads and writes are refused. PathForFile and CachePath build full paths, and NameInFolder cuts
 * a path back to a bare, checked name before anything is opened. SaveNativeFile and ReadFile then
 * work from a descriptor of the folder, so only that bare name is looked up. DownloadFile ends in
 * SaveNativeFile, so a finished picture passes the same checks.
 */
#include "host/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/image/ImageConversion.h"
#include "engine/log/Debug.h"
#include "engine/net/WebRequests.h"
#include "host/AdsWL.h"
#include "host/Printable.h"

namespace {

// A local static is built on the first call, so it is ready even for code that runs during static
// initialisation.
std::string& FolderPath() {
    static std::string folder;
    return folder;
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor twice.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

bool AllowedName(std::string_view name) {
    return name == FileManager::CacheFile || FileManager::IsPictureName(name);
}

// The bare file name of a path inside the cache folder; empty when the path
// is anything else.
std::string NameInFolder(const std::string& path) {
    // With the folder /c/wl, /c/wl/a.png gives a.png, while /c/wlx/a.png fails on the slash test
    // and /c/wl/../a.png on the name test, as a stem may hold neither dots nor slashes.
    const std::string& folder = FolderPath();
    if (folder.empty() || path.size() <= folder.size() + 1) return {};
    if (path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/') return {};
    std::string name = path.substr(folder.size() + 1);
    return AllowedName(name) ? name : std::string();
}

// The cache folder, created (0700) when missing; never through a symlink at its end.
int OpenFolder(bool create) {
    const std::string& folder = FolderPath();
    if (create) {
        // create_directories returns true only when it made the folder, so the mode of one that
        // already exists is left alone. Its error is not looked at, because the open below decides
        // whether the folder can be used.
        std::error_code ec;
        if (std::filesystem::create_directories(folder, ec))
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
    }
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    // One write may take only part of the bytes, so the loop moves on by what was taken; an
    // interrupted call is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void FileManager::SetFolder(std::string folder) {
    // The path builders and NameInFolder count on their own slash, so /c/wl/ is stored as /c/wl; a
    // lone / is kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    FolderPath() = std::move(folder);
}

const std::string& FileManager::Folder() {
    return FolderPath();
}

// The last dot splits stem from extension, so a.b.png is refused because its stem still holds a
// dot, and .png because its stem is empty. The extension is compared in lower case: A.PNG passes.
bool FileManager::IsPictureName(std::string_view name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot > 64) return false;
    for (std::size_t i = 0; i < dot; ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        // isalnum follows the current C locale, which may accept bytes above 0x7f; the last test
        // keeps names ASCII.
        if (!(std::isalnum(c) || c == '_' || c == '-') || c > 0x7f) return false;
    }
    std::string ext;
    for (char c : name.substr(dot + 1))
        ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "png" || ext == "jpg" || ext == "jpeg";
}

std::string FileManager::PathForFile(const std::string& filename) {
    if (FolderPath().empty()) {
        engine::Debug::Log("no cache folder set: no file for {}", Printable(filename, 80));
        return {};
    }
    if (!IsPictureName(filename)) {
        engine::Debug::LogWarning("refusing the file name \"{}\": not a picture name",
                                  Printable(filename, 80));
        return {};
    }
    return FolderPath() + "/" + filename;
}

// Kept apart from PathForFile, whose picture-name test would refuse the cache file's extension.
std::string FileManager::CachePath() {
    if (FolderPath().empty()) {
        engine::Debug::Log("no cache folder set: no file for {}", CacheFile);
        return {};
    }
    return FolderPath() + "/" + CacheFile;
}

bool FileManager::SaveNativeFile(std::string_view bytes, const std::string& path) {
    std::string name = NameInFolder(path);
    if (name.empty()) {
        engine::Debug::LogWarning("refusing to write {}: not a file of the cache folder",
                                  Printable(path, 200));
        return false;
    }
    Fd dir(OpenFolder(true));
    if (dir.fd < 0) {
        engine::Debug::LogError("cannot open the cache folder {}: {}", FolderPath(),
                                std::strerror(errno));
        return false;
    }
    // The process id and the counter keep the temporary names of parallel saves apart, and O_EXCL
    // makes the open fail rather than reuse an existing file. A name ending in .tmp is not an
    // allowed one, so ReadFile refuses a leftover.
    static std::atomic<unsigned> serial{0};
    std::string temp =
        "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
    Fd out(
        ::openat(dir.fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.fd < 0) {
        engine::Debug::LogError("cannot write {}/{}: {}", FolderPath(), temp, std::strerror(errno));
        return false;
    }
    // The data is flushed before the rename, so that after a crash the final name does not stand
    // for bytes that never reached the disk.
    bool ok = WriteAll(out.fd, bytes) && ::fsync(out.fd) == 0;
    // close stands first so that it runs even after a failed write, and an error it reports counts
    // too. The -1 then keeps the destructor from closing the same number again.
    ok = ::close(out.fd) == 0 && ok;
    out.fd = -1;
    // The rename replaces the directory entry itself: a symlink planted under
    // the name is replaced, never followed.
    if (!ok || ::renameat(dir.fd, temp.c_str(), dir.fd, name.c_str()) != 0) {
        engine::Debug::LogError("cannot write {}: {}", path, std::strerror(errno));
        ::unlinkat(dir.fd, temp.c_str(), 0);
        return false;
    }
    ::fsync(dir.fd);
    return true;
}

std::optional<std::string> FileManager::ReadFile(const std::string& filePath) {
    engine::Debug::Log("ReadFile");
    std::string name = NameInFolder(filePath);
    if (name.empty()) {
        engine::Debug::LogWarning("refusing to read {}: not a file of the cache folder",
                                  Printable(filePath, 200));
        return std::nullopt;
    }
    Fd dir(OpenFolder(false));
    if (dir.fd < 0) {
        engine::Debug::Log("no cache folder {} yet", FolderPath());
        return std::nullopt;
    }
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO; the
    // regular-file test below then turns it away.
    Fd in(::openat(dir.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (in.fd < 0) {
        engine::Debug::Log("cannot read {}: {}", filePath, std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    // The open descriptor is examined, not the path, so the answer holds for the very file that is
    // read.
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > kMaxFileBytes) {
        engine::Debug::LogWarning("not reading {}: not a regular file of at most {} bytes",
                                  filePath, kMaxFileBytes);
        return std::nullopt;
    }
    std::string content;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            engine::Debug::LogWarning("cannot read {}: {}", filePath, std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buf, static_cast<std::size_t>(n));
        // The file can grow after fstat, so the limit is applied again to what has really been
        // read.
        if (content.size() > kMaxFileBytes) return std::nullopt;
    }
    return content;
}

void FileManager::DownloadFile(const std::string& url, const std::string& filePath) {
    // Pictures only: a download never lands on the cache file.
    if (!IsPictureName(NameInFolder(filePath))) {
        engine::Debug::LogWarning("no download of {}: it has no file to go to",
                                  Printable(url, 200));
        return;
    }
    engine::WebLimits limits;
    limits.maxBytes = kMaxFileBytes;
    // filePath is captured by value, so the callback does not depend on the caller's string.
    engine::WebRequests::Get(
        url,
        [filePath](const engine::WebReply& reply) {
            if (!reply.ok()) {
                engine::Debug::Log("download of {} failed: {}", Printable(reply.url, 200),
                                   reply.error);
                return;
            }
            int w = 0, h = 0;
            // The size itself is not used: reading it is the test that the body is a picture, made
            // before the old file is replaced.
            if (!engine::ImageConversion::ReadSize(reply.body, w, h)) {
                engine::Debug::LogWarning("download of {} is no PNG or JPEG picture: not kept",
                                          Printable(reply.url, 200));
                return;
            }
            // The flag is raised only after a successful save, so it stands for a picture already
            // in place.
            if (SaveNativeFile(reply.body, filePath)) AdsWL::bUpdateImageToBtn = true;
        },
        limits);
}
