/*
 * Holds messages in one process-wide queue, where Post appends and Take moves the oldest out, so
 * each is handed over once.
 */
#include "engine/storage/StorageNotices.h"

#include <deque>

namespace engine {

namespace {
std::deque<std::string>& Pending() {
    static std::deque<std::string> pending;
    return pending;
}
}  // namespace

void StorageNotices::Post(std::string message) {
    Pending().push_back(std::move(message));
}

std::optional<std::string> StorageNotices::Take() {
    auto& p = Pending();
    // Calling front() on an empty deque is undefined, so this test comes first.
    if (p.empty()) return std::nullopt;
    std::string first = std::move(p.front());
    p.pop_front();
    return first;
}

bool StorageNotices::Empty() {
    return Pending().empty();
}

void StorageNotices::Clear() {
    Pending().clear();
}

}  // namespace engine
