#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/mesh.hpp"
#include "platform/render/mesh_shape.hpp"

namespace engine {

// Every mesh drawn: the engine's shapes, made on first use, and the meshes a game adds (its
// own shapes, built with mesh_builder.hpp, and its cars). Meshes live until the process
// ends, so a `const Mesh*` from here never dangles.
class MeshLibrary {
public:
    static const Mesh& get(MeshShape shape);
    // A mesh added under that name, or else an engine shape by its name ("box", ...).
    static const Mesh* find(std::string_view name);
    // Keeps a mesh built by the game; a second mesh under the same name replaces the first
    // for later finds, the first stays valid.
    static const Mesh* add(Mesh mesh);

    // The builders, exposed so their geometry can be checked.
    static Mesh build(MeshShape shape);
};

}  // namespace engine
