#pragma once
#include "engine/core/Transform.h"

class SignInView;

namespace content::ui {

/// Builds the sign-in calendar under canvas as a screen of its own (closed):
/// four day cards, each with its reward, countdown, claim button and claimed
/// mark, and the close button. Build it beside the garage's view, not inside
/// it, so the calendar's buttons have one view each.
SignInView* BuildSignIn(engine::Transform* canvas);

}  // namespace content::ui
