#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Keeps the bridge's object (message receiver, ads, consent, log) alive
/// across scene loads; a scene loaded again removes its own new copy.
class LoadLevelUnDestroyQn : public engine::Component {
public:
    /// The bridge object that survives scene loads; empty until the first one starts.
    static inline engine::Weak<engine::GameObject> Instance;

    /// Runs before the object's other components wake, so a copy never
    /// takes the host's messages or the ads from the kept one.
    void Awake() override;
};
