#pragma once
#include "engine/core/Component.h"

/// Common base of the computer-driven cars.
class AI : public engine::Component {};
