#pragma once

namespace engine {

// Placeholder: the audio module replaces this file.
class AudioSystem {
public:
    static AudioSystem* Current() { return current_; }
    static void SetCurrent(AudioSystem* a) { current_ = a; }
    /// Advances every playing source by the frame's time.
    void Update(float dt, float unscaledDt) {}

private:
    static inline AudioSystem* current_ = nullptr;
};

}  // namespace engine
