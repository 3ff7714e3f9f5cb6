#pragma once
#include <string>

namespace content {

/// Registers every scene of the game with its build index.
void RegisterScenes();
/// The scene a plain start opens.
std::string FirstSceneName();

}  // namespace content
