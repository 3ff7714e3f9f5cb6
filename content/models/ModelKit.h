#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LazyMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

/// Helpers for building the procedural models: materials, meshes merged from
/// boxes, wedges and cylinders, and named child objects.
namespace content::kit {

/// A lit surface; sets "_Color" and "_DiffuseColor" (the property the garage repaints).
engine::MaterialPtr Paint(std::string name, engine::Color c);
/// A lamp or flame: a dark base lit by "_EmissionColor".
engine::MaterialPtr Glow(std::string name, engine::Color glow);
/// Shares a finished mesh.
engine::MeshPtr Share(engine::Mesh m, std::string name);
/// A mesh that make builds the first time it is drawn (scenery: nothing the
/// game reads depends on its shape).
engine::LazyMeshPtr Later(std::string name, std::function<engine::Mesh()> make);

/// A copy of m turned by Euler angles (degrees) and moved by offset.
engine::Mesh Placed(const engine::Mesh& m, engine::Vec3 offset, engine::Vec3 euler = {});
/// Appends part, turned and moved, to into.
void Add(engine::Mesh& into, const engine::Mesh& part, engine::Vec3 offset,
         engine::Vec3 euler = {});
/// A wheel lying along x (a cylinder turned onto its side).
engine::Mesh WheelAlongX(float radius, float width, int sides = 14);

/// An empty named child at a local pose.
engine::GameObject* Node(engine::Transform* parent, const std::string& name,
                         engine::Vec3 position = {}, engine::Vec3 euler = {});
/// A named child drawing mesh with material.
engine::GameObject* Visual(engine::Transform* parent, const std::string& name, engine::MeshPtr mesh,
                           engine::MaterialPtr material, engine::Vec3 position = {},
                           engine::Vec3 euler = {});
engine::GameObject* Visual(engine::Transform* parent, const std::string& name,
                           engine::LazyMeshPtr mesh, engine::MaterialPtr material,
                           engine::Vec3 position = {}, engine::Vec3 euler = {});
/// A box collider (solid or trigger) on go.
engine::BoxCollider* Box(engine::GameObject* go, engine::Vec3 center, engine::Vec3 size,
                         bool trigger);

}  // namespace content::kit
