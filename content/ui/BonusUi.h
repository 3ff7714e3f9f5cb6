#pragma once
#include "engine/core/Transform.h"

class Bonus;

namespace content::ui {

/// Builds the bonus reel's panel "imgBonus" (closed) under parent: the strip
/// of prize pictures, the pointer above it, and the buttons "btnBonusStart"
/// and "btnBonusBack". The garage's view handles those buttons and the panel,
/// so parent must lie inside the garage's view; the returned reel is the
/// garage view's `bonus`.
Bonus* BuildBonus(engine::Transform* parent);

}  // namespace content::ui
