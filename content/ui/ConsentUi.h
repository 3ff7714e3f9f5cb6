#pragma once
#include "engine/core/GameObject.h"

namespace content::ui {

/// The advertising-consent panel on its own canvas under parent, with the
/// ConsentUI component wired to its buttons. Starts closed.
void BuildConsentPanel(engine::GameObject* parent);

}  // namespace content::ui
