#pragma once
#include <SDL.h>

namespace desktoptest {

/// One virtual pad in SDL's standard controller layout.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() { Detach(); }
    bool attached() const { return index_ >= 0; }
    /// The pad once the game has opened it (null until then).
    SDL_Joystick* joystick() const {
        return index_ < 0 ? nullptr
                          : SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
    }
    /// The stick's x as a fraction of its travel (-1 to 1).
    void Stick(float v) {
        SDL_JoystickSetVirtualAxis(joystick(), SDL_CONTROLLER_AXIS_LEFTX,
                                   static_cast<Sint16>(v * 32767));
    }
    /// A trigger pulled by a fraction of its travel (0 to 1). The virtual
    /// pad's axes span the whole range, which SDL maps onto the trigger's travel.
    void Trigger(SDL_GameControllerAxis a, float v) {
        SDL_JoystickSetVirtualAxis(joystick(), a, static_cast<Sint16>(-32768 + v * 65535));
    }
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick(), b, down ? 1 : 0);
    }
    void Detach() {
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }

private:
    int index_ = -1;
};

}  // namespace desktoptest
