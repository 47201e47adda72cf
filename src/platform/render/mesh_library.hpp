#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh.hpp"
#include "platform/render/mesh_shape.hpp"

namespace engine {

// Every mesh the game draws. The built-in shapes are made on first use; meshes live until
// the process ends, so a `const Mesh*` from here never dangles.
class MeshLibrary {
public:
    static const Mesh& get(MeshShape shape);
    // A built-in shape by its name ("cone", "arrow", ...) or a mesh added under that name.
    static const Mesh* find(std::string_view name);
    // Keeps a mesh built by the game; a second mesh under the same name replaces the first
    // for later finds, the first stays valid.
    static const Mesh* add(Mesh mesh);

    // The builders, exposed so their geometry can be checked.
    static Mesh build(MeshShape shape);

private:
    static std::vector<std::unique_ptr<Mesh>>& added();
};

}  // namespace engine
