/*
 * Wraps the engine's mesh, material and object calls for the model builders. Geometry is merged
 * with Add into one mesh, handed on through Share when it is made now or Later when it can wait,
 * and then drawn by a node from Visual. Paint and Glow make a new material on each call, so a
 * caller that wants one material on several nodes must keep the pointer.
 */
#include "content/models/ModelKit.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshRenderer.h"

namespace content::kit {

using namespace engine;

MaterialPtr Paint(std::string name, Color c) {
    auto m = std::make_shared<Material>(std::move(name));
    m->SetColor("_Color", c);
    m->SetColor("_DiffuseColor", c);
    return m;
}

MaterialPtr Glow(std::string name, Color glow) {
    auto m = std::make_shared<Material>(std::move(name));
    // The base is three tenths of the glow, so (1, 0.75, 0.2) gives (0.3, 0.225, 0.06); its alpha
    // is 1 whatever the glow's alpha is.
    m->SetColor("_Color", Color(glow.r * 0.3f, glow.g * 0.3f, glow.b * 0.3f, 1));
    m->SetColor("_EmissionColor", glow);
    return m;
}

MeshPtr Share(Mesh m, std::string name) {
    m.name = std::move(name);
    return std::make_shared<const Mesh>(std::move(m));
}

LazyMeshPtr Later(std::string name, std::function<Mesh()> make) {
    // The closure owns both the name and the maker, as the caller's are gone by the time it runs.
    // The name is copied into the mesh, not moved, so a second run would give the same result.
    return std::make_shared<const LazyMesh>([name = std::move(name), make = std::move(make)] {
        Mesh m = make();
        m.name = name;
        return m;
    });
}

Mesh Placed(const Mesh& m, Vec3 offset, Vec3 euler) {
    Mesh out = m;
    const Quat q = Quat::Euler(euler);
    // Each point is turned about the mesh's own origin and then moved, so the offset itself is not
    // turned. Normals are directions and take the turn alone.
    for (auto& v : out.vertices)
        v = q * v + offset;
    for (auto& n : out.normals)
        n = q * n;
    return out;
}

void Add(Mesh& into, const Mesh& part, Vec3 offset, Vec3 euler) {
    // Unturned parts (most of them) need no turned copy.
    if (euler.x == 0 && euler.y == 0 && euler.z == 0) {
        into.Append(part, offset);
        return;
    }
    // The turn is made at the origin and the offset is left to Append, which keeps the order of
    // Placed: turn first, then move.
    into.Append(Placed(part, Vec3::zero(), euler), offset);
}

Mesh WheelAlongX(float radius, float width, int sides) {
    return Placed(Mesh::Cylinder(radius, width, sides), Vec3::zero(), Vec3(0, 0, 90));
}

GameObject* Node(Transform* parent, const std::string& name, Vec3 position, Vec3 euler) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = position;
    go->transform()->localRotation = Quat::Euler(euler);
    return go;
}

GameObject* Visual(Transform* parent, const std::string& name, MeshPtr mesh, MaterialPtr material,
                   Vec3 position, Vec3 euler) {
    GameObject* go = Node(parent, name, position, euler);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

GameObject* Visual(Transform* parent, const std::string& name, LazyMeshPtr mesh,
                   MaterialPtr material, Vec3 position, Vec3 euler) {
    GameObject* go = Node(parent, name, position, euler);
    // The renderer starts with no ready mesh and gets its lazy one instead, so building the object
    // doesn't make the geometry.
    go->AddComponent<MeshRenderer>(nullptr, std::move(material))->lazyMesh = std::move(mesh);
    return go;
}

BoxCollider* Box(GameObject* go, Vec3 center, Vec3 size, bool trigger) {
    return go->AddComponent<BoxCollider>(center, size, trigger);
}

}  // namespace content::kit
