#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/log/Debug.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageNotices.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Our files hold a few hundred entries; anything this big is not one of them, and
// reading it whole would only cost memory.
constexpr size_t kMaxFileBytes = 16u << 20;

constexpr const char* kKindNames[] = {"bool", "int", "float", "string", "color"};

std::string ErrorText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

std::string JsonText(const std::string& s) {
    // Invalid UTF-8 cannot go into JSON; replacing it keeps the save from failing.
    return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool IsValidUtf8(const std::string& s) {
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// Shortest text that reads back as the same float, always written with a point
// or exponent so that -0 stays negative. JSON has no NaN or infinity, so those
// go in as strings.
std::string FloatText(float f) {
    if (std::isnan(f)) return "\"nan\"";
    if (std::isinf(f)) return f > 0 ? "\"inf\"" : "\"-inf\"";
    std::string s = fmt::format("{}", f);
    double back = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), back);
    if (ec != std::errc() || static_cast<float>(back) != f) {
        // The reader goes through double; if the short form ever rounded
        // differently there, the exact double form cannot.
        s = fmt::format("{}", static_cast<double>(f));
    }
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

std::optional<float> ReadFloat(const json& j) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Past this a double no longer rounds to the largest float but to infinity;
        // such a number was never written by us.
        static const double kFloatOverflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        if (std::fabs(d) >= kFloatOverflow) return {};
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return {};
}

std::string ValueText(const KeyValueStore::Value& v) {
    switch (static_cast<KeyValueStore::Kind>(v.index())) {
        case KeyValueStore::Kind::Bool:
            return std::get<bool>(v) ? "true" : "false";
        case KeyValueStore::Kind::Int:
            return fmt::format("{}", std::get<int>(v));
        case KeyValueStore::Kind::Float:
            return FloatText(std::get<float>(v));
        case KeyValueStore::Kind::String:
            return JsonText(std::get<std::string>(v));
        case KeyValueStore::Kind::Color: {
            const StoreColor& c = std::get<StoreColor>(v);
            return fmt::format("[{}, {}, {}, {}]", FloatText(c.r), FloatText(c.g), FloatText(c.b),
                               FloatText(c.a));
        }
    }
    return "null";
}

// Floats compare by what is written, so that -0 replaces 0 and NaN replaces NaN.
bool SameValue(const KeyValueStore::Value& a, const KeyValueStore::Value& b) {
    if (a.index() != b.index()) return false;
    auto kind = static_cast<KeyValueStore::Kind>(a.index());
    if (kind == KeyValueStore::Kind::Float || kind == KeyValueStore::Kind::Color) {
        return ValueText(a) == ValueText(b);
    }
    return a == b;
}

std::optional<KeyValueStore::Value> ReadValue(KeyValueStore::Kind kind, const json& j) {
    switch (kind) {
        case KeyValueStore::Kind::Bool:
            if (j.is_boolean()) return j.get<bool>();
            return {};
        case KeyValueStore::Kind::Int:
            if (j.is_number_unsigned()) {
                auto u = j.get<std::uint64_t>();
                if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
            } else if (j.is_number_integer()) {
                auto i = j.get<std::int64_t>();
                if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
            }
            return {};
        case KeyValueStore::Kind::Float:
            if (auto f = ReadFloat(j)) return *f;
            return {};
        case KeyValueStore::Kind::String:
            if (j.is_string()) return j.get<std::string>();
            return {};
        case KeyValueStore::Kind::Color: {
            if (!j.is_array() || j.size() != 4) return {};
            float c[4];
            for (size_t i = 0; i < 4; ++i) {
                auto f = ReadFloat(j[i]);
                if (!f) return {};
                c[i] = *f;
            }
            return StoreColor{c[0], c[1], c[2], c[3]};
        }
    }
    return {};
}

// A temp file's name ends in the writer's pid and a counter ("4242-7"). Our own
// saves are over whenever a store loads; another process's only once it is gone.
bool WriterIsGone(const std::string& suffix) {
    long long pid = 0;
    auto [end, ec] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), pid);
    if (ec != std::errc() || end == suffix.data() || end == suffix.data() + suffix.size() ||
        *end != '-' || pid <= 0 || pid > INT_MAX)
        return true;
    if (pid == ::getpid()) return true;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

const char* KeyValueStore::KindName(Kind kind) {
    return kKindNames[static_cast<int>(kind)];
}

KeyValueStore::KeyValueStore(std::string storeName, std::string path,
                             std::initializer_list<Kind> kinds, FileOps& ops)
    : name_(std::move(storeName)), path_(std::move(path)), ops_(ops) {
    for (Kind k : kinds)
        allowed_ |= 1u << static_cast<unsigned>(k);
    if (!path_.empty()) Load();
}

const KeyValueStore::Value* KeyValueStore::Find(const std::string& key, Kind wanted) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    auto actual = static_cast<Kind>(it->second.index());
    if (actual == wanted) return &it->second;
    if (warnedKeys_.insert(key).second) {
        Debug::LogWarning("{}: '{}' holds a {} value, not a {}; using the default", name_, key,
                          KindName(actual), KindName(wanted));
    }
    return nullptr;
}

void KeyValueStore::Set(const std::string& key, Value value) {
    if (auto* s = std::get_if<std::string>(&value); s && !IsValidUtf8(*s)) {
        // Keep memory and file alike: what is saved is what a later read returns.
        *s = json::parse(JsonText(*s)).get<std::string>();
        Debug::LogWarning(
            "{}: '{}' was given text that is not UTF-8; stored it with "
            "replacement characters",
            name_, key);
    }
    warnedKeys_.erase(key);
    auto it = values_.find(key);
    if (it != values_.end() && SameValue(it->second, value)) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    warnedKeys_.erase(key);
    if (values_.erase(key) != 0) dirty_ = true;
}

void KeyValueStore::DeleteAll() {
    warnedKeys_.clear();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::string KeyValueStore::Serialize() const {
    // One entry a line, keys sorted: easy to read and to compare between saves.
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values_) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += JsonText(key);
        out += ": {\"";
        out += KindName(static_cast<Kind>(value.index()));
        out += "\": ";
        out += ValueText(value);
        out += "}";
    }
    out += first ? "}\n" : "\n}\n";
    return out;
}

bool KeyValueStore::Write() {
    if (!dirty_) return true;
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    // Already reported when the file was loaded.
    if (!canSave_) return false;
    AtomicFile::Result r = AtomicFile::Write(path_, Serialize(), ops_);
    if (!r) {
        Debug::LogError("{}: could not save '{}': {}", name_, path_, r.error);
        TellPlayer("cannot write");
        return false;
    }
    dirty_ = false;
    return true;
}

void KeyValueStore::TellPlayer(const std::string& what) {
    if (playerTold_) return;
    playerTold_ = true;
    std::string file = std::filesystem::path(path_).filename().string();
    StorageNotices::Post(fmt::format("Progress is not being saved: {} {}", what, file));
}

void KeyValueStore::RemoveLeftoverTemps() {
    namespace fs = std::filesystem;
    fs::path target(AtomicFile::TempPrefix(path_));
    const std::string prefix = target.filename().string();
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // A temp file whose writer still runs is about to be renamed into place.
        if (!WriterIsGone(name.substr(prefix.size()))) continue;
        ops_.Unlink(it->path().c_str());
    }
}

std::string KeyValueStore::KeepAside(int& err) {
    const std::string base = path_ + ".corrupt-" + Timestamp();
    for (int n = 0; n < 1000; ++n) {
        std::string kept = n == 0 ? base : fmt::format("{}-{}", base, n);
        // A hard link never replaces an existing name, so an earlier kept copy is safe.
        if (ops_.Link(path_.c_str(), kept.c_str()) == 0) {
            ops_.Unlink(path_.c_str());
            return kept;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK &&
            errno != ENOSYS) {
            err = errno;
            return {};
        }
        // No hard links on this file system: rename, after making sure the name is free.
        if (::access(kept.c_str(), F_OK) == 0) continue;
        if (ops_.Rename(path_.c_str(), kept.c_str()) == 0) return kept;
        err = errno;
        return {};
    }
    err = EEXIST;
    return {};
}

std::string KeyValueStore::ReadAll(int fd, std::string& text) {
    struct stat st {};
    if (ops_.Fstat(fd, &st) != 0) return fmt::format("it cannot be read: {}", ErrorText(errno));
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    char buf[16384];
    for (;;) {
        ssize_t n = ops_.Read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fmt::format("it cannot be read: {}", ErrorText(errno));
        if (n == 0) return {};
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kMaxFileBytes)
            return fmt::format("it is larger than {} bytes", kMaxFileBytes);
    }
}

std::string KeyValueStore::Parse(const std::string& text, std::vector<std::string>& badEntries) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "it is empty";
    std::set<std::string> seen;
    std::set<std::string> repeated;
    json doc;
    try {
        doc = json::parse(text, [&](int depth, json::parse_event_t event, json& parsed) {
            if (depth == 1 && event == json::parse_event_t::key) {
                const auto& key = parsed.get_ref<const std::string&>();
                if (!seen.insert(key).second) repeated.insert(key);
            }
            return true;
        });
    } catch (const json::parse_error& e) {
        return fmt::format("it is not valid JSON (byte {})", e.byte);
    } catch (const json::exception& e) {
        // Numbers too large for any type, and whatever else the reader refuses.
        return fmt::format("it cannot be parsed: {}", e.what());
    }
    if (!doc.is_object()) return "it does not hold a JSON object";
    for (const auto& key : repeated) {
        Debug::LogWarning("{}: '{}' holds '{}' more than once; the last one is used", name_, path_,
                          key);
    }
    for (const auto& [key, entry] : doc.items()) {
        std::optional<Value> value;
        if (entry.is_object() && entry.size() == 1) {
            const std::string& tag = entry.begin().key();
            for (int k = 0; k < 5; ++k) {
                if (tag == kKindNames[k] && Allows(static_cast<Kind>(k))) {
                    value = ReadValue(static_cast<Kind>(k), entry.begin().value());
                }
            }
        }
        if (value) {
            values_[key] = std::move(*value);
        } else {
            badEntries.push_back(key);
        }
    }
    return {};
}

void KeyValueStore::Load() {
    RemoveLeftoverTemps();

    std::string text;
    std::string problem;
    std::vector<std::string> badEntries;
    // Non-blocking, so that a pipe in the file's place cannot hang the start.
    int fd = ops_.Open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        if (errno == ENOENT) return;  // a first start
        problem = fmt::format("it cannot be opened: {}", ErrorText(errno));
    } else {
        problem = ReadAll(fd, text);
        ops_.Close(fd);
    }
    if (problem.empty()) problem = Parse(text, badEntries);
    if (problem.empty() && badEntries.empty()) return;

    int err = 0;
    std::string kept = KeepAside(err);
    if (kept.empty()) {
        // Saving now would replace a file we could not even copy: it may hold the
        // player's only record, so this session leaves it alone.
        canSave_ = false;
        if (!problem.empty()) values_.clear();
        Debug::LogError(
            "{}: '{}' cannot be used because {}, and it could not be moved aside ({}); "
            "starting from {} and saving nothing this session",
            name_, path_, problem.empty() ? "of entries of a wrong type" : problem, ErrorText(err),
            problem.empty() ? "the good entries" : "defaults");
        TellPlayer("cannot read");
        return;
    }
    if (!problem.empty()) {
        values_.clear();
        Debug::LogError(
            "{}: '{}' cannot be read because {}; kept it as '{}' and started from "
            "defaults",
            name_, path_, problem, kept);
        return;
    }
    Debug::LogError(
        "{}: '{}' has {} entr{} of a wrong type ({}); kept it as '{}', kept the other {} "
        "entries and use defaults for those",
        name_, path_, badEntries.size(), badEntries.size() == 1 ? "y" : "ies",
        fmt::join(badEntries, ", "), kept, values_.size());
    // The entries read well exist only in memory now that the file has moved; write
    // them back at once so that a later start still finds them.
    dirty_ = true;
    Write();
}

}  // namespace engine
