/*
 * Holds a scene's name, build index and owned root objects; GameObject and Transform add and move
 * roots directly as friends.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: its name, build index and root objects.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    // The order is the sibling order of the roots; new and reparented ones go last.
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
