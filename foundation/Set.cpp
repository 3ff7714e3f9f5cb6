/*
 * Carries the settings between plain fields and the file-backed store: a setter updates the field
 * first, then the key, then flushes.
 */
#include "foundation/Set.h"

#include "engine/storage/Storage.h"

Set::Set() : cameraPoint(0) {
    engine::FileStore& store = engine::Storage::Files();
    // With no stored keys the game starts with sound on, mirrors off and control type 0.
    mute = store.GetBool(STR_MUTE, false);
    useMirrors = store.GetBool(STR_MIRRORS, false);
    controlType = store.GetInt(STR_CONTROL, 0);
}

void Set::SetMute(bool value) {
    mute = value;
    engine::Storage::Files().SetBool(STR_MUTE, value);
    engine::Storage::Files().Flush();
}

void Set::SetUseMirrors(bool value) {
    useMirrors = value;
    engine::Storage::Files().SetBool(STR_MIRRORS, value);
    engine::Storage::Files().Flush();
}

void Set::SetControlType(int value) {
    controlType = value;
    engine::Storage::Files().SetInt(STR_CONTROL, value);
    engine::Storage::Files().Flush();
}

// The constructor does not read this key back.
void Set::SetCameraPoint(int value) {
    cameraPoint = value;
    engine::Storage::Files().SetInt(STR_CAMERA, value);
    engine::Storage::Files().Flush();
}
