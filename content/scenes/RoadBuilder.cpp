#include "content/scenes/RoadBuilder.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "content/Layers.h"
#include "content/models/ModelKit.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "foundation/Tag.h"
#include "traffic/TriggerNextRoad.h"

namespace content::scenes {

using namespace engine;

namespace {

// Scenery placement: the same layout for a segment on every run.
class Scatter {
public:
    explicit Scatter(std::uint32_t seed) : s_(seed * 2654435761u + 0x6D2B79F5u) {}
    float Next01() {
        s_ = s_ * 1664525u + 1013904223u;
        return static_cast<float>(s_ >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next01(); }

private:
    std::uint32_t s_;
};

struct RoadMeshes {
    MeshPtr asphalt, markings, ground, wall;
    MaterialPtr asphaltMat, markingMat, groundMat, wallMat;
};

RoadMeshes MakeRoadMeshes(const DrivingLayout& l) {
    RoadMeshes m;
    const float L = l.segmentLength;
    m.asphalt = kit::Share(Mesh::Box({l.roadHalfWidth * 2, 0.2f, L}), "Asphalt");
    Mesh marks;
    // Dashed lines between the lanes, solid lines along the edges.
    for (int i = 0; i < 3; ++i) {
        const float x = (l.lanes[i] + l.lanes[i + 1]) / 2;
        for (float z = 1.5f; z < L; z += 9)
            kit::Add(marks, Mesh::Box({0.15f, 0.02f, 3}), {x, 0.01f, z});
    }
    for (float side : {-1.0f, 1.0f})
        kit::Add(marks, Mesh::Box({0.2f, 0.02f, L}),
                 {side * (l.roadHalfWidth - 0.35f), 0.01f, L / 2});
    m.markings = kit::Share(std::move(marks), "Markings");
    Mesh ground;
    for (float side : {-1.0f, 1.0f})
        kit::Add(ground, Mesh::Box({80, 0.1f, L}), {side * (l.roadHalfWidth + 40), -0.15f, L / 2});
    m.ground = kit::Share(std::move(ground), "Ground");
    Mesh wall;
    kit::Add(wall, Mesh::Box({0.4f, 0.8f, L}), {0, 0.4f, L / 2});
    kit::Add(wall, Mesh::Box({0.16f, 0.16f, L}), {0, 0.95f, L / 2});
    for (float z = 2; z < L; z += 4)
        kit::Add(wall, Mesh::Box({0.1f, 0.3f, 0.1f}), {0, 0.95f, z});
    m.wall = kit::Share(std::move(wall), "Wall");
    m.asphaltMat = kit::Paint("Asphalt", l.asphalt);
    m.markingMat = kit::Paint("Marking", Color(0.92f, 0.92f, 0.88f, 1));
    m.groundMat = kit::Paint("Ground", l.ground);
    m.wallMat = kit::Paint("Barrier", l.scenery == Scenery::City ? Color(0.62f, 0.62f, 0.6f, 1)
                                                                 : Color(0.75f, 0.74f, 0.7f, 1));
    return m;
}

void StreetLight(Mesh& poles, Mesh& lamps, float x, float z, float side) {
    kit::Add(poles, Mesh::Cylinder(0.09f, 6, 8), {x, 3, z});
    kit::Add(poles, Mesh::Box({1.6f, 0.1f, 0.1f}), {x - side * 0.8f, 6, z});
    kit::Add(lamps, Mesh::Box({0.5f, 0.12f, 0.25f}), {x - side * 1.5f, 5.92f, z});
}

void Countryside(Transform* seg, const DrivingLayout& l, int index) {
    Scatter rnd(static_cast<std::uint32_t>(index) + 11);
    const float L = l.segmentLength;
    Mesh trunks, crowns, poles, lamps;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 5; ++i) {
            const float x = side * (l.wallX + rnd.Range(5, 24));
            const float z = rnd.Range(0, L);
            const float h = rnd.Range(1.6f, 2.6f);
            kit::Add(trunks, Mesh::Cylinder(0.22f, h, 8), {x, h / 2, z});
            const float r = rnd.Range(1.1f, 1.8f);
            kit::Add(crowns, Mesh::Cylinder(r, r * 1.6f, 9), {x, h + r * 0.7f, z});
            kit::Add(crowns, Mesh::Cylinder(r * 0.6f, r, 9), {x, h + r * 1.9f, z});
        }
    }
    for (float z = 10; z < L; z += 30)
        StreetLight(poles, lamps, l.wallX + 1.2f, z, 1);
    kit::Visual(seg, "Trunks", kit::Share(std::move(trunks), "Trunks"),
                kit::Paint("Bark", Color(0.4f, 0.27f, 0.15f, 1)));
    kit::Visual(seg, "Crowns", kit::Share(std::move(crowns), "Crowns"),
                kit::Paint("Leaves", Color(0.16f, 0.42f + 0.04f * (index % 3), 0.14f, 1)));
    kit::Visual(seg, "Poles", kit::Share(std::move(poles), "Poles"),
                kit::Paint("Pole", Color(0.5f, 0.5f, 0.52f, 1)));
    kit::Visual(seg, "Lamps", kit::Share(std::move(lamps), "Lamps"),
                kit::Glow("Lamp", Color(1, 0.9f, 0.6f, 1)));
}

void City(Transform* seg, const DrivingLayout& l, int index) {
    Scatter rnd(static_cast<std::uint32_t>(index) + 101);
    const float L = l.segmentLength;
    const Color facades[3] = {
        {0.55f, 0.5f, 0.45f, 1}, {0.35f, 0.4f, 0.48f, 1}, {0.62f, 0.6f, 0.56f, 1}};
    Mesh blocks[3], windows, pavement, poles, lamps;
    for (float side : {-1.0f, 1.0f}) {
        kit::Add(pavement, Mesh::Box({5, 0.25f, L}), {side * (l.wallX + 2.9f), 0.02f, L / 2});
        float z = 0;
        while (z < L - 4) {
            const float width = std::min(rnd.Range(9, 16), L - z);
            const float depth = rnd.Range(8, 14);
            const float height = rnd.Range(9, 32);
            const float x = side * (l.wallX + 6 + depth / 2);
            const float cz = z + width / 2;
            kit::Add(blocks[static_cast<int>(rnd.Next01() * 3) % 3],
                     Mesh::Box({depth, height, width - 0.8f}), {x, height / 2, cz});
            // Lit windows on the face towards the road.
            const float face = side * (l.wallX + 6) - side * 0.03f;
            for (float y = 3; y < height - 1; y += 3.2f)
                kit::Add(windows, Mesh::Box({0.05f, 1.1f, width - 2.4f}), {face, y, cz});
            z += width;
        }
    }
    for (float z = 5; z < L; z += 25)
        for (float side : {-1.0f, 1.0f})
            StreetLight(poles, lamps, side * (l.wallX + 1.4f), z, side);
    kit::Visual(seg, "Pavement", kit::Share(std::move(pavement), "Pavement"),
                kit::Paint("Pavement", Color(0.6f, 0.58f, 0.55f, 1)));
    for (int i = 0; i < 3; ++i)
        if (!blocks[i].vertices.empty())
            kit::Visual(seg, "Blocks" + std::to_string(i),
                        kit::Share(std::move(blocks[i]), "Blocks"),
                        kit::Paint("Facade" + std::to_string(i), facades[i]));
    kit::Visual(seg, "Windows", kit::Share(std::move(windows), "Windows"),
                kit::Glow("Window", Color(1, 0.85f, 0.55f, 1)));
    kit::Visual(seg, "Poles", kit::Share(std::move(poles), "Poles"),
                kit::Paint("Pole", Color(0.25f, 0.25f, 0.27f, 1)));
    kit::Visual(seg, "Lamps", kit::Share(std::move(lamps), "Lamps"),
                kit::Glow("Lamp", Color(1, 0.85f, 0.55f, 1)));
}

}  // namespace

std::vector<GameObject*> BuildRoadRing(Transform* road, const DrivingLayout& l) {
    const RoadMeshes m = MakeRoadMeshes(l);
    const float L = l.segmentLength;
    std::vector<GameObject*> segments;
    for (int i = 0; i < l.segmentCount; ++i) {
        GameObject* seg =
            kit::Node(road, "Segment" + std::to_string(i), {0, 0, L * static_cast<float>(i)});
        Transform* st = seg->transform();
        kit::Visual(st, "Asphalt", m.asphalt, m.asphaltMat, {0, -0.1f, L / 2});
        kit::Visual(st, "Markings", m.markings, m.markingMat);
        kit::Visual(st, "Ground", m.ground, m.groundMat);
        for (float side : {-1.0f, 1.0f}) {
            GameObject* wall = kit::Visual(st, side < 0 ? "WallLeft" : "WallRight", m.wall,
                                           m.wallMat, {side * (l.wallX + 0.2f), 0, 0});
            wall->tag = Tag::Wall;
            wall->layer = layers::kDefault;
            kit::Box(wall, {0, 0.55f, L / 2}, {0.4f, 1.1f, L}, false);
        }
        GameObject* marker = kit::Node(st, "Marker");
        marker->layer = layers::kZone;
        marker->AddComponent<TriggerNextRoad>();
        kit::Box(marker, {0, 1.5f, L / 2}, {l.wallX * 2, 3, 1}, true);
        if (l.scenery == Scenery::City)
            City(st, l, i);
        else
            Countryside(st, l, i);
        segments.push_back(seg);
    }
    return segments;
}

}  // namespace content::scenes
