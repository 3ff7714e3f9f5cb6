/*
 * Keeps the list of enabled lights: enabling adds, disabling or deletion removes.
 */
#include "engine/render/Light.h"

#include "engine/render/ActiveList.h"

namespace engine {

namespace {
ActiveList<Light>& Lights() {
    static ActiveList<Light> list;
    return list;
}
}  // namespace

Light::~Light() {
    Lights().Remove(this);
}

const std::vector<Light*>& Light::active() {
    // This is the live list, so switching a light on or off during a loop changes it.
    return Lights().items();
}

void Light::OnEnable() {
    Lights().Add(this);
}

void Light::OnDisable() {
    Lights().Remove(this);
}

}  // namespace engine
