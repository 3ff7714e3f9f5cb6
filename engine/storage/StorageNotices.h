#pragma once
#include <optional>
#include <string>

namespace engine {

/// Problems with the saved game that the player has to hear about, not only
/// the log: each store posts at most one per session. The game takes them
/// one at a time and shows them where it can.
class StorageNotices {
public:
    static void Post(std::string message);
    /// The oldest notice not taken yet, or empty.
    static std::optional<std::string> Take();
    static bool Empty();
    static void Clear();
};

}  // namespace engine
