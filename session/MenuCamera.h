#pragma once
#include "engine/core/Component.h"

/// Switches its camera off in the menu scene (any scene whose name contains
/// "Garage").
class MenuCamera : public engine::Component {
public:
    void Start() override;
};
