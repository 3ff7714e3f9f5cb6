/*
 * Keeps the host's reward count, leaderboards, achievements and consent in memory and mirrors them
 * to one JSON file. The constructor loads that file when it is given a folder; afterwards queries
 * are answered from memory, and a call that changes something rewrites the whole file through
 * Save. Load decodes into local variables and moves them into the members only at the end, so a
 * bad file leaves the defaults in place and goes to SetAside. Leaderboards stay as JSON keyed by
 * board id and become entries on request.
 */
#include "platform/desktop/host/HostStore.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/log/Debug.h"
#include "engine/storage/AtomicFile.h"

namespace platform {

namespace {
// Larger files are not ours: ten scores per board and a few achievements are small.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
constexpr std::size_t kMaxText = 64;

std::string Clip(std::string s) {
    if (s.size() > kMaxText) s.resize(kMaxText);
    return s;
}

// Throws when a field is missing or has the wrong type; inside Load that rejects the whole file.
LeaderboardEntry EntryFrom(const nlohmann::json& j) {
    LeaderboardEntry e;
    e.score = j.at("score").get<long long>();
    e.date = Clip(j.at("date").get<std::string>());
    e.car = Clip(j.at("car").get<std::string>());
    e.mode = Clip(j.at("mode").get<std::string>());
    return e;
}

nlohmann::json EntryJson(const LeaderboardEntry& e) {
    return {{"score", e.score}, {"date", e.date}, {"car", e.car}, {"mode", e.mode}};
}
}  // namespace

HostStore::HostStore(std::string dir) {
    // An empty path_ marks the memory-only store: nothing is loaded and Save returns at once.
    if (dir.empty()) return;
    path_ = (std::filesystem::path(dir) / FileName).string();
    Load();
}

void HostStore::Load() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    // symlink_status looks at the link itself, while the other checks follow it to its target.
    if (fs::is_symlink(fs::symlink_status(path_, ec)) || !fs::is_regular_file(path_, ec)) {
        SetAside("not a plain file");
        return;
    }
    // When the size cannot be read, file_size returns the largest possible value, so that case is
    // set aside here too.
    if (fs::file_size(path_, ec) > kMaxFileBytes) {
        SetAside("too large");
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
        nlohmann::json j = nlohmann::json::parse(text.str());
        const nlohmann::json& rewards = j.at("rewards");
        std::string day = Clip(rewards.at("day").get<std::string>());
        int breaks = rewards.at("coinBreaks").get<int>();
        std::vector<UnlockedAchievement> unlocked;
        for (const auto& [id, a] : j.at("achievements").items())
            unlocked.push_back({Clip(id), Clip(a.at("date").get<std::string>())});
        nlohmann::json boards = nlohmann::json::object();
        // Each entry is decoded and encoded again: unknown fields drop out, and Leaderboard can
        // later decode the stored entries without meeting a malformed one.
        for (const auto& [id, list] : j.at("leaderboards").items()) {
            std::vector<LeaderboardEntry> entries;
            for (const auto& e : list)
                entries.push_back(EntryFrom(e));
            nlohmann::json arr = nlohmann::json::array();
            // File order is taken as rank order, so a list of twelve loses its last two.
            for (std::size_t i = 0; i < entries.size() && i < LeaderboardSize; ++i)
                arr.push_back(EntryJson(entries[i]));
            boards[Clip(id)] = std::move(arr);
        }
        // Consent may be absent and then reads as empty, unlike the keys above, which at()
        // requires.
        std::string consent = j.value("consent", std::string());
        rewardDay_ = std::move(day);
        // A negative count would enlarge the day's allowance in RewardCaps: with 3 breaks a day, a
        // stored -2 would leave 5.
        coinBreaks_ = std::max(0, breaks);
        achievements_ = std::move(unlocked);
        leaderboards_ = std::move(boards);
        consent_ = consent == "personalised" || consent == "non-personalised" ? consent : "";
    } catch (const std::exception& e) {
        SetAside(e.what());
    }
}

// Renames the file with a UTC stamp, as in host.json.corrupt-20261223-140500, which frees the name
// for the next Save. A failed rename is only reported in the log, and the host carries on with its
// defaults.
void HostStore::SetAside(const std::string& why) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string kept = path_ + ".corrupt-" + stamp;
    std::error_code ec;
    std::filesystem::rename(path_, kept, ec);
    engine::Debug::LogWarning("host store {} could not be read ({}); kept as {}, starting afresh",
                              path_, why, ec ? std::string("(could not move it)") : kept);
}

void HostStore::Save() {
    if (path_.empty()) return;
    nlohmann::json j;
    j["rewards"] = {{"day", rewardDay_}, {"coinBreaks", coinBreaks_}};
    j["leaderboards"] = leaderboards_;
    // Achievements are written as an object keyed by id, whose keys nlohmann keeps sorted, so
    // after a reload they come in id order rather than in order of unlocking.
    nlohmann::json unlocked = nlohmann::json::object();
    for (const auto& a : achievements_)
        unlocked[a.id] = {{"date", a.date}};
    j["achievements"] = unlocked;
    j["consent"] = consent_;
    if (auto r = engine::AtomicFile::Write(path_, j.dump(1)); !r)
        engine::Debug::LogError("host store not saved: {}", r.error);
}

void HostStore::SetCoinBreaks(const std::string& day, int count) {
    rewardDay_ = Clip(day);
    coinBreaks_ = std::max(0, count);
    Save();
}

std::vector<LeaderboardEntry> HostStore::Leaderboard(const std::string& id) const {
    std::vector<LeaderboardEntry> out;
    auto it = leaderboards_.find(id);
    if (it == leaderboards_.end()) return out;
    for (const auto& e : *it)
        out.push_back(EntryFrom(e));
    return out;
}

bool HostStore::AddScore(const std::string& id, const LeaderboardEntry& entry) {
    std::vector<LeaderboardEntry> board = Leaderboard(id);
    // The same record sent again (the menu resends the best) is one run, not two.
    for (const auto& e : board)
        if (e.score == entry.score && e.car == entry.car && e.mode == entry.mode) return false;
    // Equal scores: the earlier run keeps its place.
    auto at = std::upper_bound(board.begin(), board.end(), entry.score,
                               [](long long s, const LeaderboardEntry& e) { return s > e.score; });
    // The index found is the new entry's rank. With 900, 700, 500 on the board, another 700 gets
    // index 2, behind the first. On a full board a score equal to the tenth gets index 10 and is
    // refused.
    if (static_cast<std::size_t>(at - board.begin()) >= LeaderboardSize) return false;
    board.insert(at, entry);
    // A full board has eleven entries after the insert; the lowest drops off.
    if (board.size() > LeaderboardSize) board.resize(LeaderboardSize);
    nlohmann::json arr = nlohmann::json::array();
    for (const auto& e : board)
        arr.push_back(EntryJson(e));
    leaderboards_[Clip(id)] = std::move(arr);
    Save();
    return true;
}

bool HostStore::Unlock(const std::string& id, const std::string& date) {
    for (const auto& a : achievements_)
        if (a.id == id) return false;
    // Reached only for an id not yet in the list; a repeat has returned above without a write, so
    // the first date stands.
    achievements_.push_back({Clip(id), Clip(date)});
    Save();
    return true;
}

void HostStore::SetConsent(const std::string& answer) {
    consent_ = answer;
    Save();
}

}  // namespace platform
