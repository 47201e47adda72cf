#include "platform/render/mesh_library.hpp"

#include <array>
#include <mutex>

namespace engine {

Mesh MeshLibrary::build(MeshShape shape) {
    Mesh m(std::string(mesh_shape_name(shape)));
    const glm::vec3 c[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                            {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                            {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
    for (const auto& p : c) m.add_vertex({p});
    m.add_triangle(0, 1, 2);
    return m;
}

const Mesh& MeshLibrary::get(MeshShape shape) {
    static std::array<std::unique_ptr<Mesh>, 8> built;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    auto& slot = built[static_cast<std::size_t>(shape)];
    if (!slot) slot = std::make_unique<Mesh>(build(shape));
    return *slot;
}

std::vector<std::unique_ptr<Mesh>>& MeshLibrary::added() {
    static std::vector<std::unique_ptr<Mesh>> meshes;
    return meshes;
}

const Mesh* MeshLibrary::find(std::string_view name) {
    const auto& meshes = added();
    for (auto it = meshes.rbegin(); it != meshes.rend(); ++it) {
        if ((*it)->name() == name) return it->get();
    }
    if (auto shape = mesh_shape_from_name(name)) return &get(*shape);
    return nullptr;
}

const Mesh* MeshLibrary::add(Mesh mesh) {
    added().push_back(std::make_unique<Mesh>(std::move(mesh)));
    return added().back().get();
}

}  // namespace engine
