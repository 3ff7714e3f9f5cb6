#pragma once
#include <string>

namespace content {

/// Registers every scene of the game with its build index ("Garage" 0,
/// "Play0" 1, "Play1" 2) and the resources the game loads by path (sound
/// clips, made on first load, and the police car).
void RegisterScenes();
/// Registers only the resources (the sounds and the police car).
void RegisterResources();
/// The scene a plain start opens.
std::string FirstSceneName();

}  // namespace content
