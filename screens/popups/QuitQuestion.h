#pragma once

/// What a request to close the game does on the desktop: on the menu scene
/// it puts the quit question up and returns true; asked again while the
/// question is up, or in any other scene, it returns false and the game
/// quits.
bool AskBeforeQuit();
