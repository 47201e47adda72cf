/*
 * Builds the stock shapes from quads, boxes and truncated cones, and hands out meshes by shape or
 * by name. get() builds a shape on first request, under a mutex, and keeps it until the program
 * ends, so callers can hold the reference. add() puts further meshes in a separate list, which
 * find() searches from the newest back before it tries the stock names.
 */
#include "platform/render/mesh_library.hpp"

#include <array>
#include <cmath>
#include <mutex>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/car_model.hpp"

namespace engine {

namespace {

using Vertex = Mesh::Vertex;

constexpr glm::vec2 main_paint{1.0f, 0.0f};
constexpr glm::vec2 candy_paint{0.0f, 1.0f};
// Takes neither slot, so the vertex colour shows as it is, whatever the material's paint.
constexpr glm::vec2 no_paint{0.0f, 0.0f};

// The default is a white tint on the main paint, so a part styled `{}` shows the material's main
// colour unchanged.
struct Style {
    glm::vec4 color{1.0f};
    glm::vec2 paint = main_paint;
};

// One flat quad, corners counter-clockwise seen from the side `normal` points to.
void add_quad(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
              const glm::vec3& d, const glm::vec3& normal, const Style& s,
              glm::vec2 uv0 = {0.0f, 0.0f}, glm::vec2 uv1 = {1.0f, 1.0f}) {
    // The corners belong to this quad alone, so its normal is not blended with a neighbour's and
    // box edges stay hard.
    const auto i0 = m.add_vertex({a, normal, {uv0.x, uv0.y}, s.color, s.paint});
    const auto i1 = m.add_vertex({b, normal, {uv1.x, uv0.y}, s.color, s.paint});
    const auto i2 = m.add_vertex({c, normal, {uv1.x, uv1.y}, s.color, s.paint});
    const auto i3 = m.add_vertex({d, normal, {uv0.x, uv1.y}, s.color, s.paint});
    m.add_triangle(i0, i1, i2);
    m.add_triangle(i0, i2, i3);
}

// The world is left-handed, so a front face winds counter-clockwise on screen while
// cross(b - a, c - a) points into the solid; every builder here keeps to that.
void add_box(Mesh& m, const glm::vec3& center, const glm::vec3& size, const Style& s) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 lo = center - h;
    const glm::vec3 hi = center + h;
    // +X
    add_quad(m, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z},
             {1, 0, 0}, s);
    // -X
    add_quad(m, {lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z},
             {-1, 0, 0}, s);
    // +Y
    add_quad(m, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z},
             {0, 1, 0}, s);
    // -Y
    add_quad(m, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z},
             {0, -1, 0}, s);
    // +Z
    add_quad(m, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z},
             {0, 0, 1}, s);
    // -Z
    add_quad(m, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
             {0, 0, -1}, s);
}

// A truncated cone about Y from (y0, r0) to (y1, r1), smooth sides, optional flat caps.
void add_frustum(Mesh& m, float y0, float r0, float y1, float r1, int segments, const Style& s,
                 bool bottom_cap, bool top_cap) {
    // The side normal tilts up by the radius lost per unit of height: 0 for a cylinder, (0.18 -
    // 0.03) / 0.70, about 0.21, for the cone's body. y1 must differ from y0.
    const float slope = (r0 - r1) / (y1 - y0);
    const auto ring_start = static_cast<std::uint32_t>(m.vertices().size());
    // The first pair is repeated at the end so u reaches 1 at the seam instead of running back to
    // 0; 24 segments make 25 pairs.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const float ca = std::cos(a);
        const float sa = std::sin(a);
        const glm::vec3 n = glm::normalize(glm::vec3(ca, slope, sa));
        const float u = static_cast<float>(i) / segments;
        m.add_vertex({{r0 * ca, y0, r0 * sa}, n, {u, 0.0f}, s.color, s.paint});
        m.add_vertex({{r1 * ca, y1, r1 * sa}, n, {u, 1.0f}, s.color, s.paint});
    }
    for (int i = 0; i < segments; ++i) {
        // Bottom and top vertices alternate, so segment 3 uses ring_start + 6 to ring_start + 9.
        const std::uint32_t b0 = ring_start + 2 * i;
        const std::uint32_t t0 = b0 + 1;
        const std::uint32_t b1 = b0 + 2;
        const std::uint32_t t1 = b0 + 3;
        m.add_triangle(b0, t1, t0);
        m.add_triangle(b0, b1, t1);
    }
    auto cap = [&](float y, float r, float ny) {
        // An end that closes to a point has no disc to fill.
        if (r <= 0.0f) return;
        const glm::vec3 n(0.0f, ny, 0.0f);
        // Caps get their own vertices because their normals run along Y, not outwards like the
        // sides'.
        const auto c = m.add_vertex({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}, s.color, s.paint});
        const auto first = static_cast<std::uint32_t>(m.vertices().size());
        for (int i = 0; i <= segments; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / segments;
            m.add_vertex({{r * std::cos(a), y, r * std::sin(a)},
                          n,
                          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)},
                          s.color,
                          s.paint});
        }
        for (int i = 0; i < segments; ++i) {
            // The two caps face opposite ways, so the order is swapped to keep each front face
            // outside.
            if (ny > 0.0f) {
                m.add_triangle(c, first + i, first + i + 1);
            } else {
                m.add_triangle(c, first + i + 1, first + i);
            }
        }
    };
    if (bottom_cap) cap(y0, r0, -1.0f);
    if (top_cap) cap(y1, r1, 1.0f);
}

Mesh build_box() {
    Mesh m("box");
    add_box(m, glm::vec3(0.0f), glm::vec3(1.0f), {});
    return m;
}

Mesh build_cylinder() {
    Mesh m("cylinder");
    // Height 1 and diameter 1, so it fills the same unit cube as the box.
    add_frustum(m, -0.5f, 0.5f, 0.5f, 0.5f, 24, {}, true, true);
    return m;
}

// A painted body with two white reflective bands on a square foot.
Mesh build_cone() {
    Mesh m("cone");
    const Style body{};
    const Style band{glm::vec4(0.95f, 0.95f, 0.95f, 1.0f), no_paint};
    // Grey on the main paint gives a darker shade of the body's colour.
    const Style foot{glm::vec4(0.55f, 0.55f, 0.55f, 1.0f), main_paint};
    add_box(m, {0.0f, 0.025f, 0.0f}, {0.45f, 0.05f, 0.45f}, foot);
    const float bottom = 0.05f;
    const float top = 0.75f;
    const float r_bottom = 0.18f;
    const float r_top = 0.03f;
    // All pieces take their radii from one straight line, so neighbours meet without a step: at
    // 0.40 it is 0.18 - 0.15 * 0.35 / 0.70 = 0.105.
    auto radius_at = [&](float y) {
        return r_bottom + (r_top - r_bottom) * (y - bottom) / (top - bottom);
    };
    // Six cuts make five pieces; 1 and 3 are the bands, and only the last gets a top cap. The
    // lowest cut is the top of the foot, which hides the open bottom.
    const std::array<float, 6> cuts{bottom, 0.28f, 0.40f, 0.50f, 0.58f, top};
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const bool is_band = i == 1 || i == 3;
        add_frustum(m, cuts[i], radius_at(cuts[i]), cuts[i + 1], radius_at(cuts[i + 1]), 20,
                    is_band ? band : body, false, i + 2 == cuts.size());
    }
    return m;
}

Mesh build_plane() {
    // Ten units a side with the texture laid across once; repeats come from the material's tiling.
    Mesh m("plane");
    add_quad(m, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, {-5.0f, 0.0f, 5.0f},
             {0, 1, 0}, {}, {0.0f, 0.0f}, {1.0f, 1.0f});
    return m;
}

Mesh build_car() {
    return CarModel{}.build();
}

Mesh build_wheel() {
    Mesh tyre_part("tyre");
    const Style tyre{glm::vec4(0.08f, 0.08f, 0.09f, 1.0f), no_paint};
    const Style hub{glm::vec4(0.75f, 0.76f, 0.78f, 1.0f), no_paint};
    add_frustum(tyre_part, -0.125f, 0.33f, 0.125f, 0.33f, 20, tyre, true, true);
    // The hub is 0.005 longer than the tyre at each end, so their flat caps do not lie in one
    // plane and flicker.
    add_frustum(tyre_part, -0.13f, 0.2f, 0.13f, 0.2f, 12, hub, true, true);
    Mesh m("wheel");
    // Built about Y, turned so the axle runs along X.
    m.append(tyre_part, glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    return m;
}

Mesh build_arrow() {
    Mesh m("arrow");
    // Lifts the arrow a little off the plane y = 0.
    const float y = 0.02f;
    const Style s{};
    add_quad(m, {-0.2f, y, -0.75f}, {0.2f, y, -0.75f}, {0.2f, y, 0.15f}, {-0.2f, y, 0.15f},
             {0, 1, 0}, s);
    const auto a = m.add_vertex({{-0.5f, y, 0.15f}, {0, 1, 0}, {0.0f, 0.6f}, s.color, s.paint});
    const auto b = m.add_vertex({{0.0f, y, 0.75f}, {0, 1, 0}, {0.5f, 1.0f}, s.color, s.paint});
    const auto c = m.add_vertex({{0.5f, y, 0.15f}, {0, 1, 0}, {1.0f, 0.6f}, s.color, s.paint});
    // Left, right, tip: this order keeps the front face upwards, with the arrow pointing along +Z.
    m.add_triangle(a, c, b);
    return m;
}

Mesh build_flag() {
    Mesh m("flag");
    const Style pole{glm::vec4(0.85f, 0.85f, 0.88f, 1.0f), no_paint};
    // The pole keeps its own colour while the cloth, in the default style, takes the material's.
    add_frustum(m, 0.0f, 0.04f, 2.0f, 0.03f, 10, pole, false, true);
    add_box(m, {0.45f, 1.7f, 0.0f}, {0.8f, 0.5f, 0.03f}, {});
    return m;
}

Mesh build_tree() {
    Mesh m("tree");
    const Style bark{glm::vec4(0.36f, 0.24f, 0.14f, 1.0f), no_paint};
    const Style leaves{glm::vec4(0.2f, 0.46f, 0.2f, 1.0f), no_paint};
    const Style top{glm::vec4(0.24f, 0.52f, 0.22f, 1.0f), no_paint};
    // The pieces overlap in height (trunk to 1.2, lower crown from 1.0 to 3.4, upper from 2.6), so
    // the uncapped ends are hidden inside the piece above.
    add_frustum(m, 0.0f, 0.18f, 1.2f, 0.14f, 8, bark, false, false);
    add_frustum(m, 1.0f, 1.5f, 3.4f, 0.5f, 10, leaves, true, false);
    add_frustum(m, 2.6f, 1.1f, 5.0f, 0.0f, 10, top, true, false);
    return m;
}

}  // namespace

Mesh MeshLibrary::build(MeshShape shape) {
    switch (shape) {
        case MeshShape::box:
            return build_box();
        case MeshShape::cylinder:
            return build_cylinder();
        case MeshShape::cone:
            return build_cone();
        case MeshShape::plane:
            return build_plane();
        case MeshShape::car:
            return build_car();
        case MeshShape::wheel:
            return build_wheel();
        case MeshShape::arrow:
            return build_arrow();
        case MeshShape::flag:
            return build_flag();
        case MeshShape::tree:
            return build_tree();
    }
    // Reached only by a value that no case names.
    return build_box();
}

const Mesh& MeshLibrary::get(MeshShape shape) {
    // Indexed by the shape's number, which must stay below 9; a further shape needs a larger
    // array.
    static std::array<std::unique_ptr<Mesh>, 9> built;
    static std::mutex mutex;
    // Held while building, so two threads asking at once build a shape once. A builder must not
    // call get() itself, since std::mutex is not recursive.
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
    // Newest first, so a mesh added under a used name hides the earlier one, and one named like a
    // stock shape hides that.
    for (auto it = meshes.rbegin(); it != meshes.rend(); ++it) {
        if ((*it)->name() == name) return it->get();
    }
    if (auto shape = mesh_shape_from_name(name)) return &get(*shape);
    return nullptr;
}

const Mesh* MeshLibrary::add(Mesh mesh) {
    // Each mesh has its own allocation, so pointers handed out earlier survive the vector's
    // growth.
    added().push_back(std::make_unique<Mesh>(std::move(mesh)));
    return added().back().get();
}

}  // namespace engine
