/*
 * Draws a rectangular outline from eight plain images, four for a dark rim and four for a bright
 * band, under a canvas of its own. Show builds the objects on first use, converts the pixel
 * rectangle to canvas units and lays out both bands; Hide only deactivates the root, so the next
 * Show reuses it. The root is held weakly, and is built again if it has gone.
 */
#include "engine/ui/FocusFrame.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The four sides of a band: each a child named after its side, laid out by Place.
constexpr const char* kSides[4] = {"Top", "Bottom", "Left", "Right"};

void MakeBand(GameObject* parent, const char* name, Color color) {
    GameObject* band = GameObject::Create(name, parent->transform());
    band->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (const char* side : kSides) {
        GameObject* edge = GameObject::Create(side, band->transform());
        edge->AddComponent<RectTransform>();
        auto* img = edge->AddComponent<Image>();
        img->color = color;
        img->raycastTarget = false;
    }
}

// Lays a band's sides around r (reference units), `out` units outside it and `width` wide.
void Place(Transform* band, const Rect& r, float out, float width) {
    if (!band) return;
    const float x0 = r.x - out, y0 = r.y - out, x1 = r.xMax() + out, y1 = r.yMax() + out;
    // Top and bottom run the full width and own the corners, so the sides meet without
    // overlapping. With r = {100, 50, 200, 40}, out 2 and width 5, the top is {93, 92, 214, 5} and
    // the left {93, 48, 5, 44}.
    const Rect sides[4] = {{x0 - width, y1, x1 - x0 + 2 * width, width},
                           {x0 - width, y0 - width, x1 - x0 + 2 * width, width},
                           {x0 - width, y0, width, y1 - y0},
                           {x1, y0, width, y1 - y0}};
    for (int i = 0; i < 4; ++i)
        if (Transform* edge = band->Find(kSides[i]))
            RectTransform::Of(edge->gameObject())
                ->Set({0, 0}, {0, 0}, {0, 0}, {sides[i].x, sides[i].y},
                      {sides[i].width, sides[i].height});
}

}  // namespace

FocusFrame::~FocusFrame() {
    GameObject* root = root_.get();
    if (!root) return;
    root->SetActive(false);
    if (World* w = World::Current()) w->Destroy(root);
}

void FocusFrame::Build() {
    GameObject* root = GameObject::Create("FocusFrame");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // The rim first, so the bright band draws over its inner half.
    MakeBand(root, "Rim", kRimColor);
    MakeBand(root, "Band", kColor);
    root_ = root;
    // Show goes on only with a scale above 0, so 0 never matches and new objects are always laid
    // out, even for the rectangle placed last.
    placedScale_ = 0;
}

void FocusFrame::Show(const Rect& r) {
    if (!root_) Build();
    GameObject* root = root_.get();
    if (!root->activeSelf()) root->SetActive(true);
    Canvas* canvas = root->GetComponent<Canvas>();
    canvas->PlaceOnScreen();
    const float s = canvas->scaleFactor();
    // The divisions below need a positive scale; until there is one, the previous layout stays.
    if (s <= 0) return;
    if (s == placedScale_ && r.x == placed_.x && r.y == placed_.y && r.width == placed_.width &&
        r.height == placed_.height)
        return;
    placed_ = r;
    placedScale_ = s;
    const Rect units{r.x / s, r.y / s, r.width / s, r.height / s};
    // The rim spans 0 to 9 units from the control and the band 2 to 7, which leaves 2 dark units
    // on either side of it.
    Place(root->transform()->Find("Rim"), units, kGap - kRim, kBand + 2 * kRim);
    Place(root->transform()->Find("Band"), units, kGap, kBand);
}

void FocusFrame::Hide() {
    if (GameObject* root = root_.get(); root && root->activeSelf()) root->SetActive(false);
}

bool FocusFrame::shown() const {
    GameObject* root = root_.get();
    return root && root->activeInHierarchy();
}

}  // namespace engine
