#pragma once
#include <string>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace app {

/// Applies the command line's choices to the game (map, mode, the built-in
/// driver), watches the run (endings, continues, the time limit) and writes
/// the run summary.
class RunDirector {
public:
    explicit RunDirector(const Options& options) : opt_(options) {}

    /// The scene to open: the command line's, else the map's driving scene
    /// when a map was given, else the game's first scene.
    std::string StartSceneName(const std::string& firstScene) const;
    /// The start of a game on either backend: builds the scene, applies the
    /// choices (building it again when they ask for that) and attaches.
    void Start(engine::Engine& engine, const std::string& scene);
    /// Call once the first scene is built (the managers exist): selects the
    /// map and mode as the map screen would. True when the scene should be
    /// built again so that it sees them from its first moment.
    bool ApplyChoices();
    /// Puts the built-in driver in (when asked) and starts watching the run.
    void Attach();
    /// Call after every frame; true when a headless run is over.
    bool Finished();
    /// Why the run stopped: "crash", "time", "limit" or "quit".
    const std::string& endedBy() const { return endedBy_; }
    void SetEndedBy(std::string how) { endedBy_ = std::move(how); }
    /// One JSON object with the run's figures.
    std::string SummaryJson() const;

private:
    void OnRunEnded(int how);
    /// Presses "btnFree" on the game-over screen once its crash panel is up.
    void PressContinue();

    Options opt_;
    std::string endedBy_ = "quit";
    bool ended_ = false;
    bool continuePending_ = false;
    int continueFrames_ = 0;
};

}  // namespace app
