#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/grouped_boxes.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/object_ref.hpp"
#include "platform/scene/transform_watch.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
class Camera;
class MeshRenderer;
class Transform;
}  // namespace engine

enum class SearchMethod { Normal = 0, Static = 1 };

// Switches off the renderers of tagged objects outside a camera's view and back on when
// they come into it. A pass runs only when the camera has moved or turned, so a still
// camera costs nothing; an object's box is recomputed only when its pose has changed (as a
// box that holds it at any turn, since what moves tends to move again), and its renderer is
// looked at only when its side of the view changes or when some component of the scene was
// switched or destroyed since the last pass.
class LFC final : public engine::Component {
public:
    engine::Camera* DaCamera = nullptr;  // the main camera when left empty
    std::string ControlTag;              // tags::finish_zone when left empty
    int TotalObjects = 0;
    int VisibleObjects = 0;
    glm::vec3 LP{0.0f};
    glm::quat LR{0.0f, 0.0f, 0.0f, 0.0f};  // all zero, so the first pass never matches it
    bool OS = false;
    std::vector<engine::SceneObject*> SFCO;

    static void describe(engine::TypeInfo& type);

    void on_start() override;
    void on_late_update() override;

    void Populate(const std::string& Tag);
    void Check(SearchMethod Mode);

private:
    void refresh_bounds(std::size_t slot);
    void refresh_moved(std::size_t slot);

    // One entry per object of SFCO, in slots ordered so that objects near one another in the
    // world sit near one another, which keeps the groups of the view-volume pass small.
    std::vector<std::uint32_t> slot_;  // by index in SFCO
    std::vector<engine::ObjectRef<engine::MeshRenderer>> renderers_;
    engine::GroupedBoxes boxes_;
    std::vector<std::uint8_t> in_view_;
    std::vector<std::uint8_t> shown_;  // what its renderer's switch was left at
    // The renderers as the reference last read them: nothing was destroyed while the scene's
    // switch count holds, so until it moves they need no check.
    std::vector<engine::MeshRenderer*> seen_;
    std::uint64_t switches_seen_ = 0;
    // Entries (by slot) whose pose changed since the last pass. The watches are declared after it,
    // so they leave it before it goes.
    std::vector<engine::TransformWatch*> moved_;
    std::unique_ptr<engine::TransformWatch[]> watches_;
};
