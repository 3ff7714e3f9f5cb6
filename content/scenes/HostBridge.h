#pragma once
#include "engine/core/GameObject.h"

namespace content::scenes {

/// The host bridge's object, kept across scene loads: the host's message
/// receiver, the ads component, the consent check with its panel and the
/// on-screen bridge log (F3).
engine::GameObject* AddHostBridge();

}  // namespace content::scenes
