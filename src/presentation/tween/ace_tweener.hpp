#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.hpp"
#include "presentation/tween/equations.hpp"

namespace engine {
class TypeInfo;
class Transform;
class RectTransform;
}  // namespace engine

enum class TweenerType { Position = 0, Scale = 1, UIPosition = 2 };

// One tween of its own object: a world position, a UI rectangle's anchored position or a
// scale, eased from tweenBegin to tweenFinish on the game clock, so a time scale of 0
// freezes it. The scene sets it up and calls OnValidate, which captures a UI element's rest
// pose the way an editor would when the fields are set.
class AceTweener final : public engine::Component {
public:
    TweenerType selectedType = TweenerType::Position;
    std::string ScriptName = "ScriptName";
    bool PlayTweenOnStart = true;  // set by the designer; once begun it means "running"
    glm::vec3 tweenBegin{0.0f};
    glm::vec3 tweenFinish{0.0f};
    double startTime = 0.0;
    float timetoFinishTween = 1.0f;
    float delayTime = 0.0f;
    Ease ease = Ease::EaseOutBounce;
    engine::Transform* thisTransfrom = nullptr;
    int enabledCount = 0;
    bool UseSlidersForPosition = true;
    float OutX = 1.0f;
    float OutY = 1.0f;
    bool useScaleAmount = true;
    float ScaleAmount = 1.0f;
    bool loopTween = false;
    int tweenRepeatCount = 0;
    int tweenRepeat = 0;
    bool canDisableScript = false;
    bool canSendMessageOnComplete = false;
    std::vector<std::function<void()>> OnComplete;  // designer-set completion calls
    engine::RectTransform* rect = nullptr;
    float ZeroX = 0.0f;
    float ZeroY = 0.0f;
    double lastTime = 0.0;
    float TweenRepeatDelay = 0.1f;

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
    void on_disable() override;
    void on_update() override;

    void OnValidate();
    void StartTween();
    void beginTween();
    void RevereTween();
    // Begins when the sender's text is this tween's ScriptName.
    void PlayTween(const std::string& sender);

private:
    void capture_rest_pose();
    void apply(const glm::vec3& value);
    // Moves the rectangle's placements by one offset from their rest poses, so an upright
    // window's placement slides as the wide one does.
    void move_rect(glm::vec2 position);

    glm::vec2 rest_{0.0f};
    glm::vec2 upright_rest_{0.0f};
};
