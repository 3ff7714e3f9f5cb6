// Every call of a run of saves fails in turn, or the process "dies" there; a
// fresh start must then find one whole set of values, never a mix, never an
// empty store, and never less than the last save that reported success.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "FaultInjectionOps.h"
#include "TempDir.h"
#include "engine/log/Debug.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/PrefsStore.h"

namespace engine {
namespace {

using test::FaultInjectionOps;
using test::SimulatedCrash;
using test::TempDir;
using Mode = FaultInjectionOps::Mode;

constexpr int kSaves = 3;

/// One full set of values, the same keys every time.
using Snapshot = std::map<std::string, std::string>;

// Rounds must never produce equal snapshots, or a stale load could pass for a newer one. The
// random part of STR_COINS is at most 29 and the step per round is 37: round 1 gives 1037 to 1066,
// round 2 gives 1074 to 1103. The text can reach 8999 bytes, more than two writes of 4096 can
// hold.
Snapshot PrefsValues(std::mt19937& rng, int round) {
    Snapshot s;
    s["STR_COINS"] = std::to_string(1000 + round * 37 + static_cast<int>(rng() % 30));
    s["STR_TYPESCORE0"] = std::to_string(round);
    std::string text(rng() % 9000, static_cast<char>('a' + round % 26));
    s["text"] = text;
    return s;
}

Snapshot FileValues(std::mt19937& rng, int round) {
    Snapshot s;
    for (int k = 0; k < 200; ++k)
        s[fmt::format("INT_SPEEDLEVEL{}", k)] = std::to_string((round * 7 + k + rng() % 3) % 4);
    // Flips every round, so neighbouring snapshots differ whatever the random part of the other
    // values does.
    s["Mute"] = std::to_string(round % 2);
    return s;
}

/// A session of one process: load, then change and save kSaves times. The
/// store object lives for the session, as in the game.
template <typename Store>
struct Session {
    // These three functions hide the differences between the stores, so that one sequence can
    // drive both. Values travel as strings and are converted to the type the store keeps for that
    // key.
    static bool Save(Store& s);
    static void Apply(Store& s, const Snapshot& v);
    static Snapshot Read(const Store& s, const Snapshot& keys);
};

template <>
bool Session<PrefsStore>::Save(PrefsStore& s) {
    return s.Save();
}
template <>
void Session<PrefsStore>::Apply(PrefsStore& s, const Snapshot& v) {
    for (const auto& [k, val] : v) {
        if (k == "text")
            s.SetString(k, val);
        else
            s.SetInt(k, std::stoi(val));
    }
}
template <>
Snapshot Session<PrefsStore>::Read(const PrefsStore& s, const Snapshot& keys) {
    Snapshot out;
    for (const auto& [k, val] : keys) {
        // An absent key is left out instead of being read as a default, so a lost value makes the
        // maps unequal.
        if (!s.HasKey(k)) continue;
        out[k] = k == "text" ? s.GetString(k) : std::to_string(s.GetInt(k));
    }
    return out;
}

template <>
bool Session<FileStore>::Save(FileStore& s) {
    return s.Flush();
}
template <>
void Session<FileStore>::Apply(FileStore& s, const Snapshot& v) {
    for (const auto& [k, val] : v) {
        if (k == "Mute")
            s.SetBool(k, val == "1");
        else
            s.SetInt(k, std::stoi(val));
    }
}
template <>
Snapshot Session<FileStore>::Read(const FileStore& s, const Snapshot& keys) {
    Snapshot out;
    for (const auto& [k, val] : keys) {
        if (!s.HasKey(k)) continue;
        // Written back as "1" or "0", the form FileValues produces, so that the maps can be
        // compared directly.
        out[k] = k == "Mute" ? (s.GetBool(k) ? "1" : "0") : std::to_string(s.GetInt(k));
    }
    return out;
}

// badLoads counts sequences whose next start failed the check, while failedSaves counts single
// saves that returned false.
struct Figures {
    int sequences = 0;
    int failedSaves = 0;
    int crashes = 0;
    int badLoads = 0;
};

struct ModeCase {
    const char* name;
    Mode mode;
    int err;
};

// The crash modes carry no error code because they throw before errno would be set.
const ModeCase kModes[] = {
    {"EIO", Mode::Error, EIO},
    {"ENOSPC", Mode::Error, ENOSPC},
    {"crash", Mode::Crash, 0},
    {"torn write, then crash", Mode::TornCrash, 0},
};

/// Runs one sequence; returns the number of calls it made (when nothing failed).
template <typename Store>
int RunSequence(const char* file, const std::function<Snapshot(std::mt19937&, int)>& make,
                unsigned seed, const ModeCase* fault, int failAt, Figures& fig) {
    TempDir dir;
    const std::string path = dir.Path(file);
    // The same seed yields the same snapshots in every run, so call n of a faulty run falls on the
    // same step as call n of the dry run.
    std::mt19937 rng(seed);
    std::vector<Snapshot> states;
    states.push_back(make(rng, 0));
    {
        // State 0 is saved with the real file operations. There is thus always a good save to fall
        // back on, which is what lastOk 0 stands for.
        Store first(path);
        Session<Store>::Apply(first, states[0]);
        EXPECT_TRUE(Session<Store>::Save(first));
    }

    FaultInjectionOps ops;
    if (fault) {
        ops.mode = fault->mode;
        ops.err = fault->err;
        ops.failAt = failAt;
    }
    int lastOk = 0;
    int attempted = 0;
    bool crashed = false;
    {
        ScopedLogCapture quiet;
        Store store(path, ops);
        // Armed only after the load, so that call 1 is the first call of the first save.
        ops.armed = true;
        try {
            for (int round = 1; round <= kSaves; ++round) {
                states.push_back(make(rng, round));
                Session<Store>::Apply(store, states.back());
                // Set before saving, so that a crash inside Save still counts the round as
                // attempted. If round 1 succeeds and round 2 crashes, lastOk is 1 and attempted is
                // 2.
                attempted = round;
                if (Session<Store>::Save(store))
                    lastOk = round;
                else
                    ++fig.failedSaves;
            }
        } catch (const SimulatedCrash&) {
            crashed = true;
            ++fig.crashes;
            ops.ReapCrashedProcess();
        }
        // Disarmed before the store goes out of scope, so that nothing its destruction might do is
        // counted or made to fail.
        ops.armed = false;
    }
    // A crashed run is exempt, since a killed process can't remove its temp file. That falls to
    // the next start, which is checked below.
    if (fault && !crashed) {
        // A failed save cleans up after itself.
        EXPECT_TRUE(dir.FilesStartingWith(std::string(file) + ".tmp-").empty());
    }

    // The next start.
    ScopedLogCapture log;
    Store next(path);
    Snapshot loaded = Session<Store>::Read(next, states[0]);
    bool whole = false;
    // Any whole state from the last reported save to the last attempted one is acceptable. After a
    // crash in round 2 that means state 1 or 2, because the rename may or may not have happened. A
    // mix of two states matches none.
    for (int j = lastOk; j <= attempted; ++j)
        whole = whole || loaded == states[static_cast<size_t>(j)];
    // The load must also be silent and leave neither temp files nor copies set aside as corrupt.
    bool clean = log->Entries().empty() &&
                 dir.FilesStartingWith(std::string(file) + ".tmp-").empty() &&
                 dir.FilesStartingWith(std::string(file) + ".corrupt-").empty();
    if (!whole || !clean) {
        ++fig.badLoads;
        ADD_FAILURE() << file << " seed " << seed << " fault " << (fault ? fault->name : "none")
                      << " at call " << failAt << ": last good save " << lastOk << ", attempted "
                      << attempted << (whole ? "" : ", loaded values match no whole save")
                      << (clean ? "" : ", the load was not clean");
    }
    ++fig.sequences;
    return ops.calls();
}

template <typename Store>
void RunAll(const char* file, const std::function<Snapshot(std::mt19937&, int)>& make,
            Figures& fig) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Figures dry;
        // A dry run without a fault measures how many calls the saves make. With failAt 0 nothing
        // ever fires, because the counter is already 1 at its first comparison. Its figures are
        // thrown away.
        int calls = RunSequence<Store>(file, make, seed, nullptr, 0, dry);
        // Asks for more than three calls per save on average, so that a save bypassing the counted
        // operations can't reduce the loops below to almost nothing.
        ASSERT_GT(calls, 3 * kSaves);
        for (const ModeCase& m : kModes)
            for (int n = 1; n <= calls; ++n)
                RunSequence<Store>(file, make, seed, &m, n, fig);
    }
}

TEST(FaultInjectionTest, EveryCallOfASaveMayFailOrCrashAndAFreshLoadIsWhole) {
    Figures prefs, files;
    RunAll<PrefsStore>("prefs.json", PrefsValues, prefs);
    RunAll<FileStore>("filestore.json", FileValues, files);
    for (auto [name, f] : {std::pair{"prefs", prefs}, std::pair{"filestore", files}}) {
        std::printf(
            "fault injection, %s: %d sequences, %d failed saves, %d crashes, %d bad loads\n", name,
            f.sequences, f.failedSaves, f.crashes, f.badLoads);
    }
    // A lower limit on the work done, so that the zero below can't come from having run hardly any
    // sequences.
    EXPECT_GE(prefs.sequences + files.sequences, 1000);
    EXPECT_EQ(prefs.badLoads + files.badLoads, 0);
}

}  // namespace
}  // namespace engine
