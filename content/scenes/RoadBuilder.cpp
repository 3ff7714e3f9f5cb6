/*
 * Lays out a driving level's road as equal segments placed end to end along z. BuildRoadRing makes
 * one set of road, ground and wall meshes that the segments share, then gives each segment its own
 * city or countryside scenery. Positions, sizes and building styles are drawn at once from a
 * generator seeded by the segment index. The mesh closures run later, so they hold copies of those
 * results and draw no random numbers, which keeps the layout the same whenever a mesh is made.
 */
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
        // Dropping the low 8 bits leaves 24, which a float holds exactly; dividing by 2^24 gives 0
        // up to 16777215/16777216, never 1.
        return static_cast<float>(s_ >> 8) / 16777216.0f;
    }
    // Each call uses one draw, so adding, removing or reordering calls shifts the values that
    // follow in the segment.
    float Range(float a, float b) { return a + (b - a) * Next01(); }

private:
    std::uint32_t s_;
};

// The scenery's meshes are made when first drawn (kit::Later): only where it
// stands is worked out here, in the order the segment's scatter gives it.
struct RoadMeshes {
    LazyMeshPtr asphalt, markings, ground, wall;
    MaterialPtr asphaltMat, markingMat, groundMat, wallMat;
};

// Apart from the asphalt, which is centred on its origin, these meshes run from z = 0 to L, so
// they hang at the segment's origin with no shift along z.
RoadMeshes MakeRoadMeshes(const DrivingLayout& l) {
    RoadMeshes m;
    const float L = l.segmentLength;
    const float halfWidth = l.roadHalfWidth;
    m.asphalt = kit::Later("Asphalt", [=] { return Mesh::Box({halfWidth * 2, 0.2f, L}); });
    m.markings = kit::Later("Markings", [=, lanes = l.lanes] {
        Mesh marks;
        // Dashed lines between the lanes, solid lines along the edges.
        for (int i = 0; i < 3; ++i) {
            // Reads lanes[0] to lanes[3]: four lanes give three gaps, with the line midway, so
            // lanes at 2 and 5 put it at 3.5.
            const float x = (lanes[i] + lanes[i + 1]) / 2;
            // Dashes are 3 long and centred every 9, the first covering 0 to 3. The pattern runs
            // on across the joint only if L is a multiple of 9: at 90 the last dash ends at 84 and
            // the usual gap of 6 follows.
            for (float z = 1.5f; z < L; z += 9)
                kit::Add(marks, Mesh::Box({0.15f, 0.02f, 3}), {x, 0.01f, z});
        }
        for (float side : {-1.0f, 1.0f})
            kit::Add(marks, Mesh::Box({0.2f, 0.02f, L}),
                     {side * (halfWidth - 0.35f), 0.01f, L / 2});
        return marks;
    });
    m.ground = kit::Later("Ground", [=] {
        Mesh ground;
        // Each 80-wide slab starts exactly at the asphalt's edge, and its top lies at y = -0.1,
        // just below the road surface at 0.
        for (float side : {-1.0f, 1.0f})
            kit::Add(ground, Mesh::Box({80, 0.1f, L}), {side * (halfWidth + 40), -0.15f, L / 2});
        return ground;
    });
    m.wall = kit::Later("Wall", [=] {
        Mesh wall;
        kit::Add(wall, Mesh::Box({0.4f, 0.8f, L}), {0, 0.4f, L / 2});
        kit::Add(wall, Mesh::Box({0.16f, 0.16f, L}), {0, 0.95f, L / 2});
        for (float z = 2; z < L; z += 4)
            kit::Add(wall, Mesh::Box({0.1f, 0.3f, 0.1f}), {0, 0.95f, z});
        return wall;
    });
    m.asphaltMat = kit::Paint("Asphalt", l.asphalt);
    m.markingMat = kit::Paint("Marking", Color(0.92f, 0.92f, 0.88f, 1));
    m.groundMat = kit::Paint("Ground", l.ground);
    m.wallMat = kit::Paint("Barrier", l.scenery == Scenery::City ? Color(0.62f, 0.62f, 0.6f, 1)
                                                                 : Color(0.75f, 0.74f, 0.7f, 1));
    return m;
}

// A street light's foot and the side its arm reaches out from.
struct LightSpot {
    float x, z, side;
};

LazyMeshPtr StreetPoles(std::vector<LightSpot> spots) {
    return kit::Later("Poles", [spots = std::move(spots)] {
        Mesh poles;
        for (const LightSpot& s : spots) {
            kit::Add(poles, Mesh::Cylinder(0.09f, 6, 8), {s.x, 3, s.z});
            // The arm covers x to x - 1.6 * side, so side must carry the sign of the pole's x for
            // it to reach towards the road.
            kit::Add(poles, Mesh::Box({1.6f, 0.1f, 0.1f}), {s.x - s.side * 0.8f, 6, s.z});
        }
        return poles;
    });
}

// Kept apart from the poles because the lamps take a glowing material. A pole at x = 10 with side
// 1 gets its lamp at 8.5, near the arm's tip at 8.4.
LazyMeshPtr StreetLamps(std::vector<LightSpot> spots) {
    return kit::Later("Lamps", [spots = std::move(spots)] {
        Mesh lamps;
        for (const LightSpot& s : spots)
            kit::Add(lamps, Mesh::Box({0.5f, 0.12f, 0.25f}), {s.x - s.side * 1.5f, 5.92f, s.z});
        return lamps;
    });
}

void Countryside(Transform* seg, const DrivingLayout& l, int index) {
    Scatter rnd(static_cast<std::uint32_t>(index) + 11);
    const float L = l.segmentLength;
    struct Tree {
        float x, z, h, r;
    };
    std::vector<Tree> trees;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 5; ++i) {
            Tree t;
            t.x = side * (l.wallX + rnd.Range(5, 24));
            t.z = rnd.Range(0, L);
            t.h = rnd.Range(1.6f, 2.6f);
            t.r = rnd.Range(1.1f, 1.8f);
            trees.push_back(t);
        }
    }
    std::vector<LightSpot> lights;
    for (float z = 10; z < L; z += 30)
        lights.push_back({l.wallX + 1.2f, z, 1});
    kit::Visual(
        seg, "Trunks",
        kit::Later("Trunks",
                   [trees] {
                       Mesh trunks;
                       for (const Tree& t : trees)
                           kit::Add(trunks, Mesh::Cylinder(0.22f, t.h, 8), {t.x, t.h / 2, t.z});
                       return trunks;
                   }),
        kit::Paint("Bark", Color(0.4f, 0.27f, 0.15f, 1)));
    kit::Visual(seg, "Crowns",
                kit::Later("Crowns",
                           [trees] {
                               Mesh crowns;
                               // Two stacked cylinders, each sunk 0.1 * r into what is below so no
                               // gap shows. With h = 2 and r = 1.5 the lower spans 1.85 to 4.25,
                               // the upper 4.1 to 5.6.
                               for (const Tree& t : trees) {
                                   kit::Add(crowns, Mesh::Cylinder(t.r, t.r * 1.6f, 9),
                                            {t.x, t.h + t.r * 0.7f, t.z});
                                   kit::Add(crowns, Mesh::Cylinder(t.r * 0.6f, t.r, 9),
                                            {t.x, t.h + t.r * 1.9f, t.z});
                               }
                               return crowns;
                           }),
                kit::Paint("Leaves", Color(0.16f, 0.42f + 0.04f * (index % 3), 0.14f, 1)));
    kit::Visual(seg, "Poles", StreetPoles(lights), kit::Paint("Pole", Color(0.5f, 0.5f, 0.52f, 1)));
    kit::Visual(seg, "Lamps", StreetLamps(lights), kit::Glow("Lamp", Color(1, 0.9f, 0.6f, 1)));
}

void City(Transform* seg, const DrivingLayout& l, int index) {
    Scatter rnd(static_cast<std::uint32_t>(index) + 101);
    const float L = l.segmentLength;
    const float wallX = l.wallX;
    const Color facades[3] = {
        {0.55f, 0.5f, 0.45f, 1}, {0.35f, 0.4f, 0.48f, 1}, {0.62f, 0.6f, 0.56f, 1}};
    struct Block {
        float x, cz, depth, height, width, face;
        int facade;
    };
    std::vector<Block> blocks;
    bool facadeUsed[3] = {false, false, false};
    for (float side : {-1.0f, 1.0f}) {
        float z = 0;
        // Stopping with 4 or less left keeps the last, clipped block wider than 4, so the boxes of
        // width - 0.8 and width - 2.4 made from it later stay positive. What remains is left open.
        while (z < L - 4) {
            Block b;
            b.width = std::min(rnd.Range(9, 16), L - z);
            b.depth = rnd.Range(8, 14);
            b.height = rnd.Range(9, 32);
            // The near face stays at wallX + 6 whatever the depth; only the back moves. The window
            // strip, 0.05 thick and centred 0.03 in front, clears that face by 0.005.
            b.x = side * (wallX + 6 + b.depth / 2);
            b.cz = z + b.width / 2;
            // Lit windows on the face towards the road.
            b.face = side * (wallX + 6) - side * 0.03f;
            // A draw of 0.7 gives 2.1 and so facade 2; the index has to stay within 0 to 2 for
            // both three-entry arrays.
            b.facade = static_cast<int>(rnd.Next01() * 3) % 3;
            facadeUsed[b.facade] = true;
            blocks.push_back(b);
            z += b.width;
        }
    }
    std::vector<LightSpot> lights;
    for (float z = 5; z < L; z += 25)
        for (float side : {-1.0f, 1.0f})
            lights.push_back({side * (wallX + 1.4f), z, side});
    kit::Visual(seg, "Pavement",
                kit::Later("Pavement",
                           [=] {
                               Mesh pavement;
                               for (float side : {-1.0f, 1.0f})
                                   kit::Add(pavement, Mesh::Box({5, 0.25f, L}),
                                            {side * (wallX + 2.9f), 0.02f, L / 2});
                               return pavement;
                           }),
                kit::Paint("Pavement", Color(0.6f, 0.58f, 0.55f, 1)));
    // One mesh per facade colour, as each takes its own material; a colour no block drew gets no
    // object instead of an empty mesh.
    for (int i = 0; i < 3; ++i)
        if (facadeUsed[i])
            kit::Visual(
                seg, "Blocks" + std::to_string(i),
                kit::Later("Blocks",
                           [blocks, i] {
                               Mesh m;
                               for (const Block& k : blocks)
                                   if (k.facade == i)
                                       kit::Add(m, Mesh::Box({k.depth, k.height, k.width - 0.8f}),
                                                {k.x, k.height / 2, k.cz});
                               return m;
                           }),
                kit::Paint("Facade" + std::to_string(i), facades[i]));
    kit::Visual(seg, "Windows",
                kit::Later("Windows",
                           [blocks] {
                               Mesh windows;
                               // Rows start at y = 3 and stop short of the roof: a block 9 high
                               // gets rows at 3 and 6.2, since 9.4 is past the limit of 8.
                               for (const Block& k : blocks)
                                   for (float y = 3; y < k.height - 1; y += 3.2f)
                                       kit::Add(windows, Mesh::Box({0.05f, 1.1f, k.width - 2.4f}),
                                                {k.face, y, k.cz});
                               return windows;
                           }),
                kit::Glow("Window", Color(1, 0.85f, 0.55f, 1)));
    kit::Visual(seg, "Poles", StreetPoles(lights),
                kit::Paint("Pole", Color(0.25f, 0.25f, 0.27f, 1)));
    kit::Visual(seg, "Lamps", StreetLamps(lights), kit::Glow("Lamp", Color(1, 0.85f, 0.55f, 1)));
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
        // The box is 0.2 thick, so lowering it by 0.1 puts the driving surface at y = 0.
        kit::Visual(st, "Asphalt", m.asphalt, m.asphaltMat, {0, -0.1f, L / 2});
        kit::Visual(st, "Markings", m.markings, m.markingMat);
        kit::Visual(st, "Ground", m.ground, m.groundMat);
        // The wall mesh is 0.4 wide about x = 0, so the shift of 0.2 puts its inner face exactly
        // at wallX.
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
        // Reaches from wall to wall, so a car crosses it in whichever lane it drives.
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
