/*
 * Stores each pose relative to the parent and works out world values on demand by recursing up the
 * parents, so nothing here is cached. World setters convert back into the parent's space before
 * writing the local value. Reparenting and reordering move the owning pointer between sibling
 * lists, then stamp the change so that data derived from the tree can be refreshed.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent_;
    return p ? p->transform() : nullptr;
}

namespace {
// Gives the list that owns go, either its parent's children or its scene's roots. The public
// accessors are const, so the cast is what lets callers reorder it.
std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* go) {
    return go->parentObject()
               ? const_cast<std::vector<std::unique_ptr<GameObject>>&>(
                     go->parentObject()->children())
               : const_cast<std::vector<std::unique_ptr<GameObject>>&>(go->scene()->roots());
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    // Setting the same parent again changes nothing, not even the sibling order.
    if (newParent == parent()) return;
    // Refuse to make an object its own ancestor.
    for (Transform* t = newParent; t; t = t->parent())
        if (t == this) return;
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();

    auto& from = SiblingsOf(go);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == go; });
    if (it == from.end()) return;
    // Ownership is taken out first, so the erase drops an empty pointer and does not free the
    // object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    GameObject* oldParent = go->parent_;

    if (newParent) {
        GameObject* p = newParent->gameObject();
        go->parent_ = p;
        p->children_.push_back(std::move(owned));
    } else {
        go->parent_ = nullptr;
        go->scene_->roots_.push_back(std::move(owned));
    }
    // Children follow their parent's scene (matters for objects kept across loads).
    if (newParent) {
        // The whole subtree is updated, because each object keeps its own scene pointer.
        std::function<void(GameObject*, Scene*)> setScene = [&](GameObject* g, Scene* s) {
            g->scene_ = s;
            for (auto& c : g->children_)
                setScene(c.get(), s);
        };
        setScene(go, newParent->gameObject()->scene_);
    }
    if (worldPositionStays) {
        // These setters already see the new parent, so the old world pose is turned into new local
        // values.
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3::one();
        // A world scale of 2 under a parent scaled by 4 gives a local scale of 0.5. On an axis
        // where the parent's scale is 0, the world scale is kept to avoid dividing by zero.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                      ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    // The world poses below changed even where no local value was written.
    PoseClock::Tick();
    const std::uint64_t stamp = HierarchyClock::Tick();
    // Both the old and new ancestor chains are stamped, as both subtrees changed; a null old
    // parent stamps nothing.
    GameObject::NoteTreeChange(oldParent, stamp);
    GameObject::NoteTreeChange(go, stamp);
    bool parentActive = go->parent_ ? go->parent_->activeInHierarchy_ : true;
    // The new parent may differ in active state, so the moved object's own state is worked out
    // again.
    World::Current()->UpdateActive(go, parentActive);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children_.size());
}

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return ch[index]->transform();
}

int Transform::GetSiblingIndex() const {
    auto& sib = SiblingsOf(gameObject());
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == gameObject()) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& sib = SiblingsOf(gameObject());
    int cur = GetSiblingIndex();
    if (cur < 0) return;
    // Clamping lets SetAsLastSibling pass a huge index. The result is the final place: moving A to
    // 2 in A B C D removes it, leaving B C D, then inserts it to give B C A D.
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    auto owned = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, std::move(owned));
    GameObject::NoteTreeChange(gameObject(), HierarchyClock::Tick());
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// Each part of a path such as Arm/Hand is matched against direct children only, and inactive ones
// count. The first match is final: if two children are called Arm and only the second has a Hand,
// the result is null. An empty path also gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& ch : cur->gameObject()->children_)
            if (ch->name == part && !ch->IsDestroying()) {
                next = ch->transform();
                break;
            }
        cur = next;
        // Needed after the last part: npos + 1 wraps to 0, so remove_prefix would leave the path
        // as it was.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// Depth first, so a match deep under the first child beats a direct second child. A dying child is
// not returned, but its descendants are still searched.
Transform* Transform::FindDeep(std::string_view n) const {
    for (auto& ch : gameObject()->children_) {
        if (ch->name == n && !ch->IsDestroying()) return ch->transform();
        if (Transform* t = ch->transform()->FindDeep(n)) return t;
    }
    return nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent())
        t = t->parent();
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition.get();
}

void Transform::SetPosition(Vec3 pos) {
    Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(pos) : pos;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation.get() : localRotation.get();
}

void Transform::SetRotation(Quat q) {
    localRotation = LocalRotationFor(q);
}

Quat Transform::LocalRotationFor(Quat q) const {
    Transform* p = parent();
    // Undoing the parent's rotation on the left inverts the product in rotation(); normalizing
    // keeps rounding errors from building up.
    return p ? (Quat::Inverse(p->rotation()) * q).Normalized() : q.Normalized();
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale) : localScale.get();
}

void Transform::Translate(Vec3 d, Space space) {
    if (space == Space::World)
        SetPosition(position() + d);
    else
        SetPosition(position() + rotation() * d);
}

void Transform::Rotate(Vec3 e, Space space) {
    Quat q = Quat::Euler(e);
    if (space == Space::Self)
        localRotation = (localRotation.get() * q).Normalized();
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (d.SqrMagnitude() == 0) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (5,0,0), the point
    // (1,0,0) becomes (7,0,0).
    Vec3 p = localRotation.get() * Vec3::Scale(localScale, local) + localPosition.get();
    Transform* par = parent();
    return par ? par->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Transform* par = parent();
    // The parents are undone first, from the root down, then this transform's steps in reverse: x
    // = 7 in the example above becomes 2, then 1. An axis with zero scale is left undivided.
    Vec3 p = par ? par->InverseTransformPoint(world) : world;
    Vec3 q = Quat::Inverse(localRotation) * (p - localPosition.get());
    const Vec3& s = localScale;
    return {s.x != 0 ? q.x / s.x : q.x, s.y != 0 ? q.y / s.y : q.y, s.z != 0 ? q.z / s.z : q.z};
}

}  // namespace engine
