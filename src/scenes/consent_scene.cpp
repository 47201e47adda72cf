#include "scenes/consent_scene.hpp"

#include "platform/app/application.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/scene.hpp"

namespace {

// Stands in for the consent dialog until it is built: goes straight on to the game.
class ConsentPass final : public engine::Component {
public:
    void on_start() override { engine::app().load_scene(1); }
};

}  // namespace

void build_consent_scene(engine::Scene& scene) {
    scene.create_object("Consent").add_component<ConsentPass>();
}
