#pragma once
#include "screens/framework/ViewEvent.h"

/// The buttons the main menu and the garage share: settings, the two
/// records ("btnRank" submits the best of the three modes, "btnLevel" the
/// first mode's), rating, sharing and the free-coins video. True when the
/// event was one of them and has been handled.
bool HandleMenuAction(ViewEvent ve);
