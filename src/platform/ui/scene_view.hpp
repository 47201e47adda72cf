#pragma once
#include "platform/scene/component.hpp"
#include "platform/scene/object_ref.hpp"

namespace engine {

class Camera;

// A UI rectangle that shows what a camera sees, drawn in its turn among the UI, so that
// whatever the UI draws after it covers it. Its camera is normally `ui_view_only`, or it
// would also fill the screen behind the UI.
class SceneView final : public Component {
public:
    ObjectRef<Camera> camera;
};

}  // namespace engine
