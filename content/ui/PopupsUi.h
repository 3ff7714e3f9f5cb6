#pragma once
#include "engine/core/Transform.h"

class TipView;
class ShareView;
class PopularizeView;

namespace content::ui {

/// The one-line message pop-up ("txtMessage"), closed at first.
TipView* BuildTip(engine::Transform* canvas);
/// The quit and more-games question ("txtTitle", "btnLeft", "btnRight",
/// "btnClose", "btnYes", "btnNo"), closed at first.
ShareView* BuildShare(engine::Transform* canvas);
/// The promotion of another game beside the mode choice ("btnGame3",
/// "btnClose"), closed at first.
PopularizeView* BuildPopularize(engine::Transform* canvas);

}  // namespace content::ui
