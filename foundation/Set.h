#pragma once

/// The player's settings as stored in the file-backed store. Each setter
/// writes its key and flushes the store before returning.
class Set {
public:
    static constexpr const char* STR_MUTE = "Mute";
    static constexpr const char* STR_MIRRORS = "STR_MIRRORS";
    static constexpr const char* STR_CONTROL = "STR_CONTROL";
    static constexpr const char* STR_CAMERA = "STR_CAMERA";

    /// Reads sound, mirrors and control type from the store; the camera anchor
    /// is left to the settings manager.
    Set();

    /// All game sound off.
    bool mute;
    /// Rear-view mirror shown while driving.
    bool useMirrors;
    /// 0 tilt, 1 on-screen buttons, 2 steering wheel.
    int controlType;
    /// Starting camera anchor of a run, 0 to 3.
    int cameraPoint;

    bool Mute() const { return mute; }
    void SetMute(bool value);
    bool UseMirrors() const { return useMirrors; }
    void SetUseMirrors(bool value);
    int ControlType() const { return controlType; }
    void SetControlType(int value);
    int CameraPoint() const { return cameraPoint; }
    void SetCameraPoint(int value);
};
