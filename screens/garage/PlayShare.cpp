/*
 * On waking, takes the material of the "Body" object's renderer, unless one was set beforehand;
 * without that object bodyMaterial stays empty.
 */
#include "screens/garage/PlayShare.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

void PlayShare::Awake() {
    if (bodyMaterial) return;
    engine::Transform* body = transform()->FindDeep("Body");
    if (!body) return;
    if (auto* renderer = body->gameObject()->GetComponent<engine::MeshRenderer>())
        bodyMaterial = renderer->material();
}
