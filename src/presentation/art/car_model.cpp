#include "presentation/art/car_model.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_builder.hpp"

namespace {

using engine::Mesh;
using engine::mesh_builder::add_quad;
using engine::mesh_builder::candy_paint;
using engine::mesh_builder::main_paint;
using engine::mesh_builder::no_paint;
using engine::mesh_builder::Style;

// A solid of two rectangles stacked in Y, the top one `top_lo..top_hi` in Z (a cabin whose
// windscreen and rear window lean in), each side a flat face.
void add_prism(Mesh& m, float x, float y0, float y1, float z0, float z1, float top_z0, float top_z1,
               float top_x, const Style& side, const Style& top) {
    const glm::vec3 b0{-x, y0, z0}, b1{x, y0, z0}, b2{x, y0, z1}, b3{-x, y0, z1};
    const glm::vec3 t0{-top_x, y1, top_z0}, t1{top_x, y1, top_z0}, t2{top_x, y1, top_z1},
        t3{-top_x, y1, top_z1};
    add_quad(m, t0, t1, t2, t3, top);   // top, seen from above
    add_quad(m, b3, b2, b1, b0, side);  // bottom
    add_quad(m, b1, b2, t2, t1, side);  // +X
    add_quad(m, b3, b0, t0, t3, side);  // -X
    add_quad(m, b2, b3, t3, t2, side);  // +Z, the front
    add_quad(m, b0, b1, t1, t0, side);  // -Z, the back
}

// A box built as the body's prisms are, face by face.
void add_block(Mesh& m, const glm::vec3& c, const glm::vec3& size, const Style& s) {
    const glm::vec3 h = size * 0.5f;
    Mesh box;
    add_prism(box, h.x, -h.y, h.y, -h.z, h.z, -h.z, h.z, h.x, s, s);
    m.append(box, glm::translate(glm::mat4(1.0f), c));
}

}  // namespace

Mesh CarModel::build(std::string name) const {
    Mesh part(name);
    const Style lower{glm::vec4(1.0f), candy_paint};
    const Style upper{glm::vec4(1.0f), main_paint};
    const Style window{glass, no_paint};
    const Style dark{trim, no_paint};
    const Style head{glm::vec4(1.0f, 0.96f, 0.8f, 1.0f), no_paint};
    const Style tail{glm::vec4(0.85f, 0.08f, 0.06f, 1.0f), no_paint};
    const float half_l = length * 0.5f;
    const float half_w = width * 0.5f;
    const float waist = sill + body_height;
    const float roof = waist + cabin_height;

    add_block(part, {0.0f, sill + body_height * 0.5f, 0.0f}, {width, body_height, length}, lower);
    // Bonnet and boot lids in the upper paint, like a two-tone.
    const float front_space = half_l - (cabin_offset + cabin_length * 0.5f);
    const float back_space = half_l + (cabin_offset - cabin_length * 0.5f);
    const float bonnet = front_space * bonnet_share;
    add_block(part, {0.0f, waist + 0.02f, half_l - 0.08f - bonnet * 0.5f},
              {width - 0.1f, 0.04f, bonnet}, upper);
    add_block(part, {0.0f, waist + 0.02f, -half_l + 0.08f + back_space * 0.35f},
              {width - 0.1f, 0.04f, back_space * 0.7f}, upper);
    // The glasshouse leans in at both ends and the sides; the roof sits on it.
    const float z0 = cabin_offset - cabin_length * 0.5f;
    const float z1 = cabin_offset + cabin_length * 0.5f;
    const float lean = cabin_height * 0.8f;
    const float cabin_x = half_w - 0.1f;
    const float roof_x = cabin_x - 0.1f;
    add_prism(part, cabin_x, waist, roof - 0.05f, z0, z1, z0 + lean * 0.8f, z1 - lean, roof_x,
              window, window);
    add_block(part, {0.0f, roof - 0.03f, (z0 + lean * 0.8f + z1 - lean) * 0.5f},
              {roof_x * 2.0f + 0.06f, 0.06f, (z1 - lean) - (z0 + lean * 0.8f) + 0.06f}, upper);
    // A pillar between the side windows.
    for (float x : {-1.0f, 1.0f}) {
        add_block(part, {x * (cabin_x - 0.02f), waist + cabin_height * 0.45f, cabin_offset},
                  {0.07f, cabin_height * 0.9f, 0.12f}, upper);
    }
    // Bumpers, lamps and the sill trim.
    for (float z : {-1.0f, 1.0f}) {
        add_block(part, {0.0f, sill + 0.09f, z * (half_l + 0.02f)}, {width + 0.04f, 0.2f, 0.12f},
                  dark);
    }
    for (float x : {-1.0f, 1.0f}) {
        add_block(part, {x * (half_w - 0.25f), waist - 0.14f, half_l + 0.01f},
                  {0.36f, 0.12f, 0.04f}, head);
        add_block(part, {x * (half_w - 0.25f), waist - 0.14f, -half_l - 0.01f},
                  {0.36f, 0.12f, 0.04f}, tail);
        add_block(part, {x * (half_w + 0.01f), sill + 0.04f, 0.0f}, {0.04f, 0.08f, length * 0.57f},
                  dark);
    }
    return part;
}
