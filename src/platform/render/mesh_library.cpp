/*
 * Builds each of the engine's shapes on first request and keeps them, with the meshes a game adds,
 * in one process-wide store guarded by a single mutex. A lookup by name tries the added meshes,
 * newest first, and then falls back to the engine shapes through get. Each mesh has its own heap
 * allocation, so pointers handed out stay valid when the list of added meshes grows.
 */
#include "platform/render/mesh_library.hpp"

#include <array>
#include <mutex>

#include "platform/render/mesh_builder.hpp"

namespace engine {

namespace {

namespace mb = mesh_builder;

Mesh build_box() {
    Mesh m("box");
    mb::add_box(m, glm::vec3(0.0f), glm::vec3(1.0f), {});
    return m;
}

Mesh build_cylinder() {
    Mesh m("cylinder");
    mb::add_frustum(m, -0.5f, 0.5f, 0.5f, 0.5f, 24, {}, true, true);
    return m;
}

Mesh build_plane() {
    Mesh m("plane");
    mb::add_quad(m, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f},
                 {-5.0f, 0.0f, 5.0f}, {0, 1, 0}, {}, {0.0f, 0.0f}, {1.0f, 1.0f});
    return m;
}

struct Library {
    std::mutex mutex;
    std::array<std::unique_ptr<Mesh>, 3> built;
    std::vector<std::unique_ptr<Mesh>> added;
};

Library& library() {
    static Library all;
    return all;
}

}  // namespace

Mesh MeshLibrary::build(MeshShape shape) {
    switch (shape) {
        case MeshShape::box:
            return build_box();
        case MeshShape::cylinder:
            return build_cylinder();
        case MeshShape::plane:
            return build_plane();
    }
    return build_box();
}

const Mesh& MeshLibrary::get(MeshShape shape) {
    Library& l = library();
    std::lock_guard lock(l.mutex);
    // The enum value is the index, so `built` needs as many slots as MeshShape has values.
    auto& slot = l.built[static_cast<std::size_t>(shape)];
    if (!slot) slot = std::make_unique<Mesh>(build(shape));
    return *slot;
}

const Mesh* MeshLibrary::find(std::string_view name) {
    {
        // This inner scope releases the mutex before get locks it again; std::mutex is not
        // recursive, so holding it across that call would deadlock.
        Library& l = library();
        std::lock_guard lock(l.mutex);
        for (auto it = l.added.rbegin(); it != l.added.rend(); ++it) {
            if ((*it)->name() == name) return it->get();
        }
    }
    if (auto shape = mesh_shape_from_name(name)) return &get(*shape);
    return nullptr;
}

const Mesh* MeshLibrary::add(Mesh mesh) {
    Library& l = library();
    std::lock_guard lock(l.mutex);
    l.added.push_back(std::make_unique<Mesh>(std::move(mesh)));
    return l.added.back().get();
}

}  // namespace engine
