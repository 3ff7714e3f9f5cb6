#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Open-addressing hash map from a pair key (two collider ids) to a pair
/// slot. The physics step looks up every overlapping pair once per step, so
/// this replaces a node-based map on the hot path. Never iterated, so its
/// layout cannot change the order of anything the game sees.
class PairMap {
public:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    /// The slot stored for key, or kNone.
    std::uint32_t Find(std::uint64_t key) const {
        if (size_ == 0) return kNone;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            const Entry& e = table_[i];
            if (e.slot == kNone) return kNone;
            if (e.key == key) return e.slot;
        }
    }
    /// Asks the memory for key's bucket ahead of a Find.
    void Prefetch(std::uint64_t key) const {
        if (size_ == 0) return;
        const std::size_t i = Home(key);
        __builtin_prefetch(&table_[i]);
        // A probe that starts at a line's last bucket most often goes on into the next.
        __builtin_prefetch(&table_[(i + 1) & mask_]);
    }
    /// Stores key -> slot; key must not be present.
    void Insert(std::uint64_t key, std::uint32_t slot) {
        if ((size_ + 1) * 4 > table_.size() * 3) Grow();
        std::size_t i = Home(key);
        while (table_[i].slot != kNone)
            i = (i + 1) & mask_;
        table_[i] = {key, slot};
        ++size_;
    }
    void Erase(std::uint64_t key) {
        if (size_ == 0) return;
        std::size_t i = Home(key);
        while (table_[i].key != key || table_[i].slot == kNone) {
            if (table_[i].slot == kNone) return;
            i = (i + 1) & mask_;
        }
        // Backward-shift deletion keeps every probe run unbroken without tombstones.
        std::size_t hole = i;
        for (std::size_t j = (hole + 1) & mask_; table_[j].slot != kNone; j = (j + 1) & mask_) {
            std::size_t home = Home(table_[j].key);
            // Move j into the hole unless its home lies cyclically in (hole, j].
            bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (stays) continue;
            table_[hole] = table_[j];
            hole = j;
        }
        table_[hole].slot = kNone;
        --size_;
    }
    std::size_t size() const { return size_; }

private:
    struct Entry {
        std::uint64_t key = 0;
        std::uint32_t slot = kNone;
    };
    std::size_t Home(std::uint64_t key) const {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return static_cast<std::size_t>(key) & mask_;
    }
    void Grow() {
        std::vector<Entry> old = std::move(table_);
        table_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
        mask_ = table_.size() - 1;
        size_ = 0;
        for (const Entry& e : old)
            if (e.slot != kNone) Insert(e.key, e.slot);
    }

    std::vector<Entry> table_;
    std::size_t mask_ = 0;
    std::size_t size_ = 0;
};

}  // namespace engine
