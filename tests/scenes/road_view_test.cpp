/*
 * Plays two driving scripts and checks, for a list of window shapes, that chosen spots on the
 * ground near the car can be seen. The check measures the car from its meshes, places the spots in
 * the world, projects them through the main camera onto the canvas, and compares them with the
 * screen's edges, the car's outline and the UI drawn there. Problems are gathered as text and
 * asserted once per script, so one bad shape does not hide the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/game_session.hpp"
#include "app/scenario_runner.hpp"
#include "platform/app/application.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/vehicle/follow_camera.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace {

using engine::SceneObject;
using engine::UiRect;

// Landscape, ultra-wide, the smallest window and phones held upright.
const glm::vec2 screens[] = {{1280, 720}, {800, 600}, {2560, 1080}, {720, 1280}, {390, 844}};

// How far ahead of the bumper the player must see the road.
constexpr float ahead_of_nose = 2.0f;
// How far out from the body's side a lane's cones stand beside the front wheels.
constexpr float beside_wheels = 0.8f;
// From the nose back to the front wheels, beside which a turn's inner cone passes.
constexpr float nose_to_front_wheels = 1.0f;

// Streaming drops trailing zeros: 2.0 becomes "2", where std::to_string would give "2.000000".
std::string fmt_metres(float m) {
    std::ostringstream out;
    out << m;
    return out.str();
}

// An inactive object ends the walk for its whole subtree, while a mesh that is merely not visible
// is skipped and its children are still visited.
void visit_meshes(const SceneObject& o, const std::function<void(const engine::MeshRenderer&)>& f) {
    if (!o.active_in_hierarchy()) return;
    if (const auto* mesh = o.get_component<engine::MeshRenderer>();
        mesh != nullptr && mesh->visible())
        f(*mesh);
    for (std::size_t i = 0; i < o.child_count(); ++i) visit_meshes(*o.child(i), f);
}

// Coordinates are cut to whole units, for messages only; comparisons use the full rectangle.
std::string describe(const UiRect& r) {
    std::ostringstream s;
    s << "(" << int(r.min.x) << "," << int(r.min.y) << ")-(" << int(r.max.x) << "," << int(r.max.y)
      << ")";
    return s.str();
}

// Climbs the parents and puts each name in front, so the result reads from the root down to the
// object.
std::string path_of(const SceneObject& o) {
    std::string path = o.name();
    for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// An image at 0.05 alpha or less does not count, but the same object can still count through its
// raw image or its label. A label of nothing but spaces, tabs and newlines covers nothing.
bool drawn(const SceneObject& o) {
    const auto* image = o.get_component<engine::Image>();
    if (image != nullptr && image->enabled() && image->color.a > 0.05f) return true;
    const auto* raw = o.get_component<engine::RawImage>();
    if (raw != nullptr && raw->enabled()) return true;
    const auto* label = o.get_component<engine::TextLabel>();
    return label != nullptr && label->enabled() &&
           label->text.find_first_not_of(" \t\n") != std::string::npos;
}

// The object is borrowed from the scene, so an entry must not outlive it.
struct Covering {
    const SceneObject* object;
    UiRect rect;
};

// Everything drawn on the screen's UI that is smaller than the screen: controls, readouts,
// hints.
void collect(const SceneObject& o, const UiRect& canvas, std::vector<Covering>& out) {
    if (!o.active_in_hierarchy()) return;
    if (const auto* rt = o.get_component<engine::RectTransform>()) {
        const UiRect r = rt->canvas_rect(canvas);
        // One unit of slack on each side lets rounding pass for full size. A full-screen backdrop
        // would otherwise cover every spot.
        const bool whole = r.min.x <= canvas.min.x + 1 && r.min.y <= canvas.min.y + 1 &&
                           r.max.x >= canvas.max.x - 1 && r.max.y >= canvas.max.y - 1;
        if (drawn(o) && !whole) out.push_back({&o, r});
    }
    // Children are visited even when this object is full-screen or has no rectangle, since
    // controls may sit below either.
    for (std::size_t i = 0; i < o.child_count(); ++i) collect(*o.child(i), canvas, out);
}

// One screen shape: the point on the road ahead of the nose, where the main camera puts it.
std::vector<std::string> check(engine::Scene& scene, glm::vec2 screen) {
    std::vector<std::string> faults;
    const std::string at = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
    engine::Camera* camera = engine::Camera::main(scene);
    const engine::VehicleController* driver = engine::VehicleController::current;
    if (camera == nullptr || driver == nullptr) return {at + ": no main camera or no car"};
    SceneObject& car = const_cast<SceneObject&>(driver->object());
    // Must be set before view_projection is read below, or the spots would be projected for the
    // previous window shape. The value stays on the camera until the next call replaces it.
    camera->aspect = screen.x / screen.y;

    engine::Bounds body;
    visit_meshes(car, [&body](const engine::MeshRenderer& mesh) {
        const engine::Bounds b = mesh.world_bounds();
        body.grow(b.min);
        body.grow(b.max);
    });
    glm::vec3 forward = car.transform().forward();
    // Flattening the heading keeps the distances below level with the ground even when the car is
    // pitched; normalising then makes them true metres again.
    forward.y = 0.0f;
    forward = glm::normalize(forward);
    const glm::vec3 origin = car.transform().position();
    float nose = 0.0f;
    // The three low bits of i pick min or max on x, y and z: i = 5 is binary 101, so max x, min y,
    // max z. The corner furthest along the heading gives the nose distance from the car's origin.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? body.max.x : body.min.x, (i & 2) ? body.max.y : body.min.y,
                               (i & 4) ? body.max.z : body.min.z);
        nose = std::max(nose, glm::dot(corner - origin, forward));
    }
    // Across the car, for the cones that line a lane beside its front wheels.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    float half_width = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? body.max.x : body.min.x, (i & 2) ? body.max.y : body.min.y,
                               (i & 4) ? body.max.z : body.min.z);
        // The absolute value takes the wider side when the origin is not in the middle of the
        // body.
        half_width = std::max(half_width, std::abs(glm::dot(corner - origin, right)));
    }
    glm::vec3 road = origin + forward * (nose + ahead_of_nose);
    road.y = body.min.y;  // the ground the wheels stand on
    struct Spot {
        glm::vec3 ground;
        std::string name;
    };
    // The road ahead must stay first: the test against the car's outline takes it with
    // points.front().
    std::vector<Spot> spots{{road, "the road " + fmt_metres(ahead_of_nose) + " m ahead"}};
    for (const float side : {-1.0f, 1.0f}) {
        // With a half width of 0.9 m the spot stands 0.9 + 0.8 = 1.7 m to the side, 1 m back from
        // the nose.
        glm::vec3 beside = origin + forward * (nose - nose_to_front_wheels) +
                           right * (side * (half_width + beside_wheels));
        beside.y = body.min.y;
        spots.push_back(
            {beside, std::string(side < 0 ? "left" : "right") + " of the front wheels"});
    }
    engine::Canvas* any_canvas = nullptr;
    // The last canvas found sets the units for the spots and the car's outline. They are compared
    // with rectangles from every enabled canvas below, which relies on the canvases having one
    // size for a given screen.
    for (engine::Canvas* c : scene.components_of<engine::Canvas>()) any_canvas = c;
    if (any_canvas == nullptr) return {at + ": no canvas"};
    const glm::vec2 size = any_canvas->size_for_screen(screen);
    const glm::mat4 vp = camera->view_projection();
    // Dividing by w gives -1 to 1 across the screen, which is moved to 0 to 1 and scaled: (0,
    // -0.5) on a 1280x720 canvas becomes (640, 180).
    const auto on_canvas = [&](const glm::vec3& p) {
        const glm::vec4 clip = vp * glm::vec4(p, 1.0f);
        return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * size;
    };
    std::vector<std::pair<glm::vec2, std::string>> points;
    for (const Spot& spot : spots) {
        const glm::vec2 point = on_canvas(spot.ground);
        std::ostringstream where;
        where << at << ": " << spot.name << " at (" << int(point.x) << "," << int(point.y) << ")";
        points.emplace_back(point, where.str());

        const float margin = 16.0f;
        // The margin is in canvas units, not window pixels. A spot that fails here still goes
        // through the later tests.
        if (point.x < margin || point.y < margin || point.x > size.x - margin ||
            point.y > size.y - margin) {
            faults.push_back(where.str() + " is off the screen");
        }
    }
    const glm::vec2 point = points.front().first;
    // A reference into points, so nothing may be added to that vector from here on.
    const std::string& where = points.front().second;
    // The car's outline on the screen: the box round every corner of its meshes there.
    UiRect car_box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    visit_meshes(car, [&](const engine::MeshRenderer& mesh) {
        const glm::mat4 world = mesh.object().transform().world_matrix();
        // Projecting each vertex gives a closer outline than projecting the corners of the world
        // bounds, which would take in empty space round the body.
        for (const engine::Mesh::Vertex& v : mesh.mesh()->vertices()) {
            const glm::vec2 p = on_canvas(glm::vec3(world * glm::vec4(v.position, 1.0f)));
            car_box.min = glm::min(car_box.min, p);
            car_box.max = glm::max(car_box.max, p);
        }
    });
    if (car_box.contains(point)) {
        faults.push_back(where + " is behind the car " + describe(car_box));
    }
    for (engine::Canvas* c : scene.components_of<engine::Canvas>()) {
        if (!c->enabled() || !c->object().active_in_hierarchy()) continue;
        std::vector<Covering> covering;
        collect(c->object(), UiRect{{0, 0}, c->size_for_screen(screen)}, covering);
        for (const Covering& cover : covering) {
            // The car itself stays in sight too: no readout or hint over it.
            const glm::vec2 common =
                glm::min(cover.rect.max, car_box.max) - glm::max(cover.rect.min, car_box.min);
            // A negative size on either axis means the two are apart. More than one unit on both
            // is needed, so rectangles that only touch do not count.
            if (common.x > 1.0f && common.y > 1.0f) {
                faults.push_back(at + ": the car " + describe(car_box) + " is under " +
                                 path_of(*cover.object) + " " + describe(cover.rect));
            }
            for (const auto& [spot, spot_where] : points) {
                if (cover.rect.contains(spot)) {
                    faults.push_back(spot_where + " is under " + path_of(*cover.object) + " " +
                                     describe(cover.rect));
                }
            }
        }
    }
    return faults;
}

// The player sees the obstacle in front of the bumper: the road 2 m ahead of the car's nose
// is on the screen, above the car's body and clear of every control, at every window shape,
// both hands.
TEST(RoadView, TheRoadAheadOfTheNoseIsSeenAtEveryWindowShape) {
    for (const char* script : {"road_view_right_hand.scn", "road_view_left_hand.scn"}) {
        SCOPED_TRACE(script);
        std::vector<std::string> faults;
        ScenarioOptions options;
        options.script = std::string(CONEDRIVE_TEST_DIR) + "/scenes/" + script;
        // Runs while the session is still alive and writes to faults by reference; the list is
        // read only after run_scenario returns.
        options.after = [&faults](GameSession& session) {
            engine::Scene& scene = *session.app().scene();
            // Done once before the shapes are tried, as check changes the camera's aspect but does
            // not move it.
            if (engine::FollowCamera::current != nullptr) engine::FollowCamera::current->snap();
            for (const glm::vec2 screen : screens) {
                for (std::string& f : check(scene, screen)) faults.push_back(std::move(f));
            }
            return 0;
        };
        std::ostringstream out;
        // A script that fails to run ends the whole test here, so the scripts after it are not
        // tried.
        ASSERT_EQ(run_scenario(options, out), 0) << out.str();
        std::string all;
        for (const std::string& f : faults) all += f + "\n";
        EXPECT_TRUE(faults.empty()) << all;
    }
}

}  // namespace
