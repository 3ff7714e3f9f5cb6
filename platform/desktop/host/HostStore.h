#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

/// One line of a local leaderboard.
struct LeaderboardEntry {
    long long score = 0;
    /// Local date and time of the run, "2026-12-23T14:05:00".
    std::string date;
    std::string car;
    std::string mode;
};

/// An unlocked achievement.
struct UnlockedAchievement {
    std::string id;
    std::string date;
};

/// The desktop host's own file ("host.json" in the data folder): the day's
/// reward-break count, the local leaderboards and the unlocked achievements.
/// Every change is written at once with an atomic file write; a file that
/// cannot be read is set aside (reported in the log) and the host starts
/// from nothing.
class HostStore {
public:
    static constexpr const char* FileName = "host.json";
    /// Entries kept per leaderboard.
    static constexpr std::size_t LeaderboardSize = 10;

    /// A store in memory only when dir is empty.
    explicit HostStore(std::string dir);

    /// The local day the break count belongs to ("2026-12-23") and the count.
    const std::string& rewardDay() const { return rewardDay_; }
    int coinBreaks() const { return coinBreaks_; }
    void SetCoinBreaks(const std::string& day, int count);

    /// The best entries of a leaderboard, best first.
    std::vector<LeaderboardEntry> Leaderboard(const std::string& id) const;
    /// Adds an entry; false when it did not make the best ten.
    bool AddScore(const std::string& id, const LeaderboardEntry& entry);

    const std::vector<UnlockedAchievement>& achievements() const { return achievements_; }
    /// Records the unlock once; false when it was unlocked before.
    bool Unlock(const std::string& id, const std::string& date);

    /// "personalised", "non-personalised" or empty when never answered.
    const std::string& consent() const { return consent_; }
    void SetConsent(const std::string& answer);

    const std::string& path() const { return path_; }

private:
    void Load();
    void Save();
    void SetAside(const std::string& why);

    std::string path_;
    std::string rewardDay_;
    int coinBreaks_ = 0;
    nlohmann::json leaderboards_ = nlohmann::json::object();
    std::vector<UnlockedAchievement> achievements_;
    std::string consent_;
};

}  // namespace platform
