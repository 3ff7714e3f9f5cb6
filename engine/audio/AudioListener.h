#pragma once
#include "engine/core/Component.h"

namespace engine {

/// The ear of the game, usually on the main camera. With several enabled
/// listeners the one enabled first is heard. The master volume and the
/// global pause belong to the engine's audio system, so each engine starts
/// with volume 1 and no pause.
class AudioListener : public Component {
public:
    ~AudioListener() override;

    /// Master volume in [0, 1].
    static float volume();
    static void SetVolume(float v);
    /// While set, the play position of every source stands still (except
    /// sources that ignore the listener pause).
    static bool pause();
    static void SetPause(bool paused);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
