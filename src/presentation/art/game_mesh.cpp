/*
 * Builds the game's meshes in code from boxes, frustums and quads, with the car left to CarModel.
 * Two switches over GameMesh tie it together: one gives the name a mesh is looked up by, the other
 * builds it. The name a builder gives its mesh has to match the one in the first switch, or
 * look-ups by GameMesh would miss it.
 */
#include "presentation/art/game_mesh.hpp"

#include <array>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_builder.hpp"
#include "presentation/art/car_model.hpp"

namespace {

namespace mb = engine::mesh_builder;

// A painted body with two white reflective bands on a square foot.
engine::Mesh build_cone() {
    engine::Mesh m("cone");
    const mb::Style body{};
    const mb::Style band{glm::vec4(0.95f, 0.95f, 0.95f, 1.0f), mb::no_paint};
    const mb::Style foot{glm::vec4(0.55f, 0.55f, 0.55f, 1.0f), mb::main_paint};
    mb::add_box(m, {0.0f, 0.025f, 0.0f}, {0.45f, 0.05f, 0.45f}, foot);
    const float bottom = 0.05f;
    const float top = 0.75f;
    const float r_bottom = 0.18f;
    const float r_top = 0.03f;
    // Straight taper between the two ends, so neighbouring sections share a radius where they
    // meet; at y = 0.40 it is 0.105.
    auto radius_at = [&](float y) {
        return r_bottom + (r_top - r_bottom) * (y - bottom) / (top - bottom);
    };
    const std::array<float, 6> cuts{bottom, 0.28f, 0.40f, 0.50f, 0.58f, top};
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        // Sections 1 and 3 are the bands, at heights 0.28 to 0.40 and 0.50 to 0.58.
        const bool is_band = i == 1 || i == 3;
        // The last flag is true only for the topmost section (i = 4 of six cuts); the others
        // continue into the next one.
        mb::add_frustum(m, cuts[i], radius_at(cuts[i]), cuts[i + 1], radius_at(cuts[i + 1]), 20,
                        is_band ? band : body, false, i + 2 == cuts.size());
    }
    return m;
}

engine::Mesh build_wheel() {
    engine::Mesh tyre_part("tyre");
    const mb::Style tyre{glm::vec4(0.08f, 0.08f, 0.09f, 1.0f), mb::no_paint};
    const mb::Style hub{glm::vec4(0.75f, 0.76f, 0.78f, 1.0f), mb::no_paint};
    mb::add_frustum(tyre_part, -0.125f, 0.33f, 0.125f, 0.33f, 20, tyre, true, true);
    // The hub is 0.26 wide against the tyre's 0.25, so its faces stand 5 mm proud on each side
    // instead of lying in the same plane.
    mb::add_frustum(tyre_part, -0.13f, 0.2f, 0.13f, 0.2f, 12, hub, true, true);
    engine::Mesh m("wheel");
    // Built about Y, turned so the axle runs along X.
    m.append(tyre_part, glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    return m;
}

engine::Mesh build_arrow() {
    engine::Mesh m("arrow");
    // Lifted 2 cm so that it doesn't flicker against ground at height 0.
    const float y = 0.02f;
    const mb::Style s{};
    mb::add_quad(m, {-0.2f, y, -0.75f}, {0.2f, y, -0.75f}, {0.2f, y, 0.15f}, {-0.2f, y, 0.15f},
                 {0, 1, 0}, s);
    const auto a = m.add_vertex({{-0.5f, y, 0.15f}, {0, 1, 0}, {0.0f, 0.6f}, s.color, s.paint});
    const auto b = m.add_vertex({{0.0f, y, 0.75f}, {0, 1, 0}, {0.5f, 1.0f}, s.color, s.paint});
    const auto c = m.add_vertex({{0.5f, y, 0.15f}, {0, 1, 0}, {1.0f, 0.6f}, s.color, s.paint});
    // The order a, c, b winds the head the same way round as the shaft's quad.
    m.add_triangle(a, c, b);
    return m;
}

engine::Mesh build_flag() {
    engine::Mesh m("flag");
    const mb::Style pole{glm::vec4(0.85f, 0.85f, 0.88f, 1.0f), mb::no_paint};
    mb::add_frustum(m, 0.0f, 0.04f, 2.0f, 0.03f, 10, pole, false, true);
    // The cloth starts at x = 0.05, just clear of the pole's radius.
    mb::add_box(m, {0.45f, 1.7f, 0.0f}, {0.8f, 0.5f, 0.03f}, {});
    return m;
}

engine::Mesh build_tree() {
    engine::Mesh m("tree");
    const mb::Style bark{glm::vec4(0.36f, 0.24f, 0.14f, 1.0f), mb::no_paint};
    const mb::Style leaves{glm::vec4(0.2f, 0.46f, 0.2f, 1.0f), mb::no_paint};
    const mb::Style top{glm::vec4(0.24f, 0.52f, 0.22f, 1.0f), mb::no_paint};
    mb::add_frustum(m, 0.0f, 0.18f, 1.2f, 0.14f, 8, bark, false, false);
    // The crown starts below the trunk's top at 1.2, which hides the trunk's open end. The upper
    // cone likewise starts inside this one and narrows to a point.
    mb::add_frustum(m, 1.0f, 1.5f, 3.4f, 0.5f, 10, leaves, true, false);
    mb::add_frustum(m, 2.6f, 1.1f, 5.0f, 0.0f, 10, top, true, false);
    return m;
}

}  // namespace

std::string_view game_mesh_name(GameMesh mesh) {
    switch (mesh) {
        case GameMesh::cone:
            return "cone";
        case GameMesh::car:
            return "car";
        case GameMesh::wheel:
            return "wheel";
        case GameMesh::arrow:
            return "arrow";
        case GameMesh::flag:
            return "flag";
        case GameMesh::tree:
            return "tree";
    }
    // Reached only by a value outside the enumerators. build_game_mesh falls back to the cone too,
    // so name and mesh still agree.
    return "cone";
}

engine::Mesh build_game_mesh(GameMesh mesh) {
    switch (mesh) {
        case GameMesh::cone:
            return build_cone();
        case GameMesh::car:
            return CarModel{}.build();
        case GameMesh::wheel:
            return build_wheel();
        case GameMesh::arrow:
            return build_arrow();
        case GameMesh::flag:
            return build_flag();
        case GameMesh::tree:
            return build_tree();
    }
    return build_cone();
}
