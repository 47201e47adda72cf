/*
 * Sorts a frame's visible meshes and live particles into batches keyed by mesh and texture.
 * Collecting empties the old batches, tests visible renderers against the camera's planes, appends
 * an instance for each one that passes, then adds the particles. Batches are kept between frames,
 * so the list grows with each new mesh and texture pair, and the remembered last index stays
 * usable.
 */
#include "platform/render/render_queue.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include "platform/render/camera.hpp"

#include "platform/render/mesh_library.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/scene/scene.hpp"

namespace engine {

namespace {

// The texture key for particles and for renderers without a material, which can therefore share a
// batch.
const std::string untextured;

}  // namespace

void RenderQueue::clear() {
    // Batches stay, emptied, so their storage is reused next frame.
    for (DrawBatch& b : batches_) b.instances.clear();
    drawn_ = 0;
    culled_ = 0;
}

std::size_t RenderQueue::batch_count() const {
    std::size_t n = 0;
    for (const DrawBatch& b : batches_) n += b.instances.empty() ? 0 : 1;
    return n;
}

DrawBatch& RenderQueue::batch_for(const Mesh* mesh, const std::string& texture) {
    // Neighbours in the scene mostly share a mesh, so the last batch is the usual answer.
    if (last_ < batches_.size() && batches_[last_].mesh == mesh &&
        batches_[last_].texture == texture) {
        return batches_[last_];
    }
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        if (batches_[i].mesh == mesh && batches_[i].texture == texture) {
            last_ = i;
            return batches_[i];
        }
    }
    // This may move the whole vector, so a reference returned by an earlier call must not be used
    // after it.
    batches_.push_back(DrawBatch{mesh, texture, {}});
    last_ = batches_.size() - 1;
    return batches_.back();
}

void RenderQueue::collect(const Scene& scene, const Camera* camera) {
    clear();
    CameraFrustum planes;
    if (camera != nullptr) planes = camera->view_planes();
    scene.for_each_component<MeshRenderer>([&](const MeshRenderer& renderer) {
        const MeshRenderer* r = &renderer;
        if (!r->visible()) return;
        const glm::mat4 model = r->object().transform().world_matrix();
        if (camera != nullptr) {
            // The box is taken through the same matrix the instance gets, so culling and drawing
            // agree on the pose.
            const Bounds b = r->mesh()->bounds().transformed(model);
            if (!planes.sees_box(b.min, b.max)) {
                ++culled_;
                return;
            }
        }
        const Material* m = r->draw_material();
        DrawBatch& batch = batch_for(r->mesh(), m != nullptr ? m->texture : untextured);
        DrawInstance inst;
        inst.model = model;
        // Without a material the instance keeps its defaults: white, tiling 1 by 1 and no glow.
        if (m != nullptr) {
            inst.color = m->color;
            inst.candy_color = m->candy_color;
            inst.tiling = glm::vec4(m->tiling, m->glow, 0.0f);
        }
        batch.instances.push_back(inst);
        ++drawn_;
    });
    // Particles skip the camera test, so they count as drawn even when out of view.
    collect_particles(scene);
}

// Particles are small boxes that shrink as they age, all in the box batch.
void RenderQueue::collect_particles(const Scene& scene) {
    const Mesh* box = &MeshLibrary::get(MeshShape::box);
    scene.for_each_component<ParticleSystem>([&](const ParticleSystem& e) {
        const ParticleSystem* effect = &e;
        if (!effect->is_playing()) return;
        DrawBatch& batch = batch_for(box, untextured);
        for (const ParticleSystem::Particle& p : effect->particles()) {
            if (p.life <= 0.0f) continue;
            // Shrinks in a straight line towards 30% at the end of life: size 0.18 at half its
            // life gives 0.18 * 0.65 = 0.117. The check above keeps the divisor positive.
            const float size = effect->size * (1.0f - 0.7f * p.age / p.life);
            DrawInstance inst;
            inst.model = glm::scale(glm::translate(glm::mat4(1.0f), p.position), glm::vec3(size));
            inst.color = inst.candy_color = effect->color;
            batch.instances.push_back(inst);
            ++drawn_;
        }
    });
}

}  // namespace engine
