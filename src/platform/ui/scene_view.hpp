#pragma once
#include "platform/scene/component.hpp"
#include "platform/scene/object_ref.hpp"

namespace engine {

class Camera;
class RectTransform;

// A UI rectangle that shows what a camera sees, drawn in its turn among the UI, so that
// whatever the UI draws after it covers it. Its camera is normally `ui_view_only`, or it
// would also fill the screen behind the UI. A `frame` shows the view in that object's
// rectangle instead of its own, still in the view's turn: a backdrop can hold a picture
// that stands where the layout of the moment wants it.
class SceneView final : public Component {
public:
    ObjectRef<Camera> camera;
    ObjectRef<RectTransform> frame;
};

}  // namespace engine
