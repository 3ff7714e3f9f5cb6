#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

/// The boot object. Every scene carries one, so any scene can be started
/// directly; the first one of the process creates the process-wide managers,
/// later ones destroy themselves and change nothing.
class GameContext : public engine::Component {
public:
    /// The game's own store package id, registered with the host bridge.
    static constexpr const char* PackageId = "com.tarnvale.carrun";

    /// The live boot object; empty until the first one wakes.
    static inline engine::Weak<GameContext> gameContext;
    /// Creates the session manager when its Instance is still empty. Set by
    /// the session code; boot calls it between the maps and the resource cache.
    static inline std::function<void()> createSessionManager;
    /// Connects the host bridge: registers PackageId and installs the reward
    /// handler. Set by the host code; boot calls it before making the managers.
    static inline std::function<void()> connectHost;
    /// Takes the reward handler down again (tests of a fresh process).
    static inline std::function<void()> disconnectHost;

    /// One car model per car id, authored with the scene; its length fixes the
    /// number of cars in the catalogue.
    std::vector<engine::PrefabPtr> carModels;

    /// Boots the process (before any object of the scene gets its first frame).
    void Awake() override;

    /// Forgets the live boot object and the reward handler (tests of a fresh
    /// process). The hooks are left as the session and host code set them.
    static void ResetForTests();
};
