#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "screens/framework/ViewPresenterMono.h"
#include "screens/pause/PauseView.h"

/// Freezes the run while the pause screen is up (time scale 0, the world's
/// sound held by the listener's pause while the buttons still click), applies the settings changed
/// on it to the running car, input and camera at once, and resumes, restarts or quits.
class PauseViewPresenter : public ViewPresenterMono<PauseViewPresenter, PauseView> {
public:
    /// Every sound source of the scene when the screen opened; emptied again
    /// when it closes or a scene is loaded.
    std::vector<engine::Weak<engine::AudioSource>> audios;

    /// Subscribes to the view and lets the run reach the driving scene's screens.
    void InitPanel() override;
    void Execute(ViewEvent ve, const ViewPayload& o) override;
    /// Opens the pause screen and freezes the run.
    void ShowPanel() override;
    /// Closes the screen and lets the held sound go on where it stood.
    void HidePanel() override;

    /// The framework's showing; the continuation of the pause interstitial.
    void ShowPauseDelay();
    /// Back to driving.
    void ResumeGame();
    /// true: quit to the menu scene; false: restart the map.
    void LoadScene(bool b);
    /// Moves the camera to anchor index (0 to 3) and keeps the index.
    void SetDefCamera(int index);
    /// Applies the stored control type to the car and the input system.
    void SetDefController();
    void SetTiltController();
    void SetButtonController();
    void SetWheelController();
    /// Selects the input system's control type.
    void SetController(int type);
    /// Writes the sound and mirror labels from the settings.
    void SetMirrorsAndSound();

private:
    /// Lets the world's sound go on, every source of the scene enabled, and
    /// forgets the frozen list.
    void EnableAudios();
};
