#include "content/Content.h"

namespace content {

void RegisterScenes() {}

std::string FirstSceneName() { return "Garage"; }

}  // namespace content
