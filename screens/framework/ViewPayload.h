#pragma once
#include <variant>

#include "engine/math/Color.h"

/// The value that travels with a ViewEvent: nothing, an int (an index, a
/// stat, a day), a bool (a held button's state) or an RGBA colour (a paint
/// swatch). A presenter reads the kind its own view sends, for example
/// `if (const int* i = std::get_if<int>(&o))`; another kind is ignored.
using ViewPayload = std::variant<std::monostate, int, bool, engine::Color>;
