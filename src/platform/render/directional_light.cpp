/*
 * Normalizes the light's travel direction, whether taken from the object's forward or from the
 * fixed fallback vector.
 */
#include "platform/render/directional_light.hpp"

#include "platform/scene/scene_object.hpp"

namespace engine {

glm::vec3 DirectionalLight::direction() const {
    return glm::normalize(object().transform().forward());
}

glm::vec3 DirectionalLight::default_direction() {
    return glm::normalize(glm::vec3(0.4f, -1.0f, 0.55f));
}

}  // namespace engine
