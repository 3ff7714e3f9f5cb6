#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Keeps its object alive across scene loads. The first such object of the
/// process wins; copies in scenes loaded again remove themselves.
class LoadLevelUnDestroy : public engine::Component {
public:
    /// The object that survives scene loads; empty until the first one wakes.
    static inline engine::Weak<engine::GameObject> Instance;

    void Awake() override;
};
