/*
 * Decides by flood fill whether a car-wide disc can leave a course or get round it, and by a
 * straight sweep whether the course can be finished without steering. The seal check lays a grid
 * over the walls, the route and the spawn, blocks the cells the disc cannot enter, then floods
 * from the spawn: to the finish, to everywhere reachable, and once for each usable line across the
 * route. The floods share one array of marks, told apart by a number that goes up before each new
 * pass. The first failure ends the check with a description. Both functions take the car's present
 * position as the spawn, so they must run before it is driven away.
 */
#include "app/course_seal.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/course_driver.hpp"
#include "driving/reference_route.hpp"
#include "platform/scene/scene_object.hpp"

namespace {

using Outline = CourseDriver::Outline;

// Side of a grid square in metres; halving it makes four times as many cells for every flood to
// cover.
constexpr float cell = 0.1f;
constexpr float reach = 12.0f;       // how far either side of the route a cut looks for a wall
constexpr float cut_every = 1.0f;    // metres of route between cuts
constexpr float keep_off = 4.0f;     // metres of route kept uncut round a gear change and the end
constexpr float beside = 8.0f;       // the farthest the car may get from the route
constexpr float road_margin = 6.5f;  // beyond a traffic loop's waypoints, to its road's edges

// The fence is the course's child 5, found by position; a course without one gives an empty list.
std::vector<Outline> fence_of(const CourseDriver& course) {
    std::vector<Outline> out;
    if (engine::SceneObject* fence = course.course().child(5)) {
        for (std::size_t i = 0; i < fence->child_count(); ++i)
            out.push_back(CourseDriver::outline_of(*fence->child(i)));
    }
    return out;
}

// Where the traffic drives: each loop's bounding rectangle, as min and max on the ground.
std::vector<std::pair<glm::vec2, glm::vec2>> roads(const CourseDriver& course) {
    std::vector<std::pair<glm::vec2, glm::vec2>> out;
    engine::SceneObject* traffic = course.course().child(4);
    for (std::size_t i = 0; traffic && i < traffic->child_count(); ++i) {
        engine::SceneObject* loop = traffic->child(i);
        // A loop without waypoints has no extent, and its rectangle would stay inverted, from 1e9
        // to -1e9.
        if (loop->child_count() == 0) continue;
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (std::size_t k = 0; k < loop->child_count(); ++k) {
            const glm::vec3 p = loop->child(k)->transform().position();
            lo = glm::min(lo, glm::vec2(p.x, p.z));
            hi = glm::max(hi, glm::vec2(p.x, p.z));
        }
        out.emplace_back(lo, hi);
    }
    return out;
}

// Two arrays of one entry per cell, stored row by row: blocked_ says what closes a cell, and seen_
// holds the number of the last pass that marked it. A new number therefore makes all older marks
// void without clearing the array.
class Grid {
public:
    // The extra column and row keep a point lying exactly on `hi` inside the grid.
    Grid(glm::vec2 lo, glm::vec2 hi)
        : origin_(lo),
          width_(static_cast<int>(std::ceil((hi.x - lo.x) / cell)) + 1),
          height_(static_cast<int>(std::ceil((hi.y - lo.y) / cell)) + 1),
          blocked_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0),
          seen_(blocked_.size(), 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    glm::vec2 centre(int x, int y) const {
        return origin_ + glm::vec2((static_cast<float>(x) + 0.5f) * cell,
                                   (static_cast<float>(y) + 0.5f) * cell);
    }
    // Floors instead of truncating, so a point just short of the origin falls in cell -1, outside
    // the grid, and not in cell 0.
    glm::ivec2 cell_of(glm::vec2 p) const {
        const glm::vec2 g = (p - origin_) / cell;
        return {static_cast<int>(std::floor(g.x)), static_cast<int>(std::floor(g.y))};
    }
    // Outside the grid counts as blocked here, whereas flood() tests for the outside first and
    // reports it as the edge.
    bool blocked(int x, int y) const { return !inside(x, y) || blocked_[at(x, y)] != 0; }
    // Blocked by an obstacle, not only by the fence.
    bool walled(int x, int y) const { return inside(x, y) && blocked_[at(x, y)] == obstacle; }

    // Blocks every cell the disc of `radius` cannot reach at any point of: the cell's centre
    // lies closer to the outline than the radius less half the cell's diagonal.
    static constexpr std::uint8_t obstacle = 1;
    static constexpr std::uint8_t fence = 2;
    // With a radius of 0.8 the margin is 0.8 - 0.071 = 0.729, so a cell is blocked when its centre
    // is nearer than that. The search square allows for a box's corners at any yaw by taking the
    // longer half side times the root of 2. An obstacle overrides the fence and never the other
    // way round, which walled() depends on.
    void block(const Outline& o, float radius, std::uint8_t what) {
        const float margin = radius - cell * 0.7072f;
        const float extent = std::max(o.half.x, std::abs(o.half.y)) * 1.4143f + radius;
        const glm::ivec2 lo = cell_of(o.centre - glm::vec2(extent));
        const glm::ivec2 hi = cell_of(o.centre + glm::vec2(extent));
        for (int y = std::max(lo.y, 0); y <= std::min(hi.y, height_ - 1); ++y) {
            for (int x = std::max(lo.x, 0); x <= std::min(hi.x, width_ - 1); ++x) {
                if (CourseDriver::distance(o, centre(x, y)) < margin &&
                    blocked_[at(x, y)] != obstacle)
                    blocked_[at(x, y)] = what;
            }
        }
    }

    // Scans the whole grid, row by row from the lowest y, and has no way to stop early.
    template <class Visit>
    void for_each_marked(std::uint32_t mark, const Visit& visit) const {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (seen_[at(x, y)] == mark) visit(x, y);
            }
        }
    }

    // Marks the cells of one flood; cut cells hold `mark` too, so the flood stops at them.
    void mark(std::size_t index, std::uint32_t mark) { seen_[index] = mark; }
    bool marked(std::size_t index, std::uint32_t mark) const { return seen_[index] == mark; }

    // Eight-way flood from `from` through free cells not marked; true when it meets a cell
    // `goal` holds or the grid's edge.
    template <class Goal>
    bool flood(glm::ivec2 from, std::uint32_t mark, const Goal& goal, bool& edge) {
        edge = false;
        // A start that is blocked or already marked gives false without visiting anything, the
        // same answer as a flood that was shut in. Callers must make sure that a cut does not
        // cover the start.
        if (blocked(from.x, from.y) || marked(at(from.x, from.y), mark)) return false;
        std::vector<glm::ivec2> todo{from};
        // Cells are marked when they are pushed, not when they are popped, so none enters the list
        // twice.
        seen_[at(from.x, from.y)] = mark;
        while (!todo.empty()) {
            const glm::ivec2 c = todo.back();
            todo.pop_back();
            // Tested on the start cell too, so a start that already meets the goal succeeds at
            // once.
            if (goal(c)) return true;
            // A diagonal step is allowed even between two blocked cells, so a barrier one cell
            // thick and running diagonally would not hold the flood.
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = c.x + dx;
                    const int y = c.y + dy;
                    if (!inside(x, y)) {
                        edge = true;
                        return true;
                    }
                    const std::size_t i = at(x, y);
                    if (blocked_[i] != 0 || seen_[i] == mark) continue;
                    seen_[i] = mark;
                    todo.push_back({x, y});
                }
            }
        }
        return false;
    }

private:
    // The constructor relies on this order of members: blocked_ is sized from width_ and height_,
    // and seen_ from blocked_.
    glm::vec2 origin_;
    int width_;
    int height_;
    std::vector<std::uint8_t> blocked_;
    std::vector<std::uint32_t> seen_;
};

// A point of the route with the way it runs there and the metres driven to it.
struct RoutePlace {
    glm::vec2 at;
    // Unit length, so that a distance along the line across it is in metres.
    glm::vec2 along;
    float metres;
    bool near_cusp;
};

// Walks the route with `next` as the metre wanted and `metres` as the length behind the current
// segment. With segments of 2.5 m and 1.5 m the first yields places 0, 1 and 2; the second yields
// 3, a third of the way along it, and 4 at its end.
std::vector<RoutePlace> cut_places(const std::vector<engine::RoutePoint>& route) {
    std::vector<RoutePlace> out;
    std::vector<float> cusps;
    float metres = 0.0f;
    float next = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const glm::vec2 a(route[i - 1].position.x, route[i - 1].position.z);
        const glm::vec2 b(route[i].position.x, route[i].position.z);
        const float length = glm::length(b - a);
        // The gear change is placed at the point where the flag differs from the one before; the
        // last point is not counted. This comes before the short-segment test so that a change
        // between two coinciding points is still recorded.
        if (i + 1 < route.size() && route[i].reverse != route[i - 1].reverse)
            cusps.push_back(metres + length);
        // Coinciding points have no direction, and dividing by their distance would fail.
        if (length < 1e-4f) continue;
        while (next <= metres + length) {
            out.push_back(
                {a + (b - a) * ((next - metres) / length), (b - a) / length, next, false});
            next += cut_every;
        }
        metres += length;
    }
    // A second pass, because a gear change can lie ahead of the places it affects.
    for (RoutePlace& p : out) {
        for (float c : cusps) p.near_cusp = p.near_cusp || std::abs(p.metres - c) < keep_off;
    }
    return out;
}

// The route's places by the 2 m square they lie in, to find the ones near a point.
class Nearby {
public:
    // Keeps a reference to `places`, which must outlive this object and stay unchanged, as the
    // squares hold indices into it.
    explicit Nearby(const std::vector<RoutePlace>& places) : places_(places) {
        for (std::size_t i = 0; i < places.size(); ++i) squares_[key(places[i].at)].push_back(i);
    }
    // Whether a place more than `apart` metres of route from `metres` lies within `within`.
    bool other_stretch(glm::vec2 p, float metres, float apart, float within) const {
        // Looking only at the square and its eight neighbours is complete for `within` up to 2 m,
        // the side of a square; a larger value would miss places.
        const glm::ivec2 c = square(p);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const auto found = squares_.find(key_of(c + glm::ivec2(dx, dy)));
                if (found == squares_.end()) continue;
                for (std::size_t i : found->second) {
                    const RoutePlace& q = places_[i];
                    if (std::abs(q.metres - metres) > apart && glm::length(q.at - p) < within)
                        return true;
                }
            }
        }
        return false;
    }

private:
    static glm::ivec2 square(glm::vec2 p) {
        return {static_cast<int>(std::floor(p.x / 2.0f)), static_cast<int>(std::floor(p.y / 2.0f))};
    }
    static std::int64_t key_of(glm::ivec2 c) {
        // The y half goes through an unsigned type, because a negative y would otherwise extend
        // its sign over the bits that hold x.
        return (static_cast<std::int64_t>(c.x) << 32) ^ static_cast<std::uint32_t>(c.y);
    }
    static std::int64_t key(glm::vec2 p) { return key_of(square(p)); }
    const std::vector<RoutePlace>& places_;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> squares_;
};

// Undoes the zone's yaw to compare in its own frame. `grow` widens each side and leaves the
// corners square: a zone of half size 2 by 1 grown by 1.8 reaches 3.8 by 2.8.
bool in_box(const Outline& zone, glm::vec2 p, float grow) {
    const float c = std::cos(zone.yaw);
    const float s = std::sin(zone.yaw);
    const glm::vec2 d = p - zone.centre;
    const glm::vec2 local{c * d.x - s * d.y, s * d.x + c * d.y};
    return std::abs(local.x) <= zone.half.x + grow && std::abs(local.y) <= zone.half.y + grow;
}

}  // namespace

CourseSeal check_seal(const CourseDriver& course) {
    CourseSeal seal;
    // Child 2 of the course is its finish, found by position.
    engine::SceneObject* finish_object = course.course().child(2);
    if (finish_object == nullptr) {
        seal.leak = "the course has no finish zone";
        return seal;
    }
    const Outline finish = CourseDriver::outline_of(*finish_object);
    const std::vector<Outline>& standing = course.standing();
    const std::vector<Outline> fence = fence_of(course);
    // Half the body's width: the largest disc that fits inside the body whichever way it is
    // turned.
    const float radius = course.car_half().x;
    // The body reaches the zone once its centre is half a body's length from it.
    const float finish_reach = course.car_half().y;
    const glm::vec2 spawn = course.car_centre();

    glm::vec2 lo = spawn, hi = spawn;
    std::vector<Outline> walls = standing;
    walls.insert(walls.end(), fence.begin(), fence.end());
    for (const Outline& o : walls) {
        // Half the diagonal of a square on the longer half side, so the bounds hold the outline at
        // any yaw.
        const float e = std::max(o.half.x, std::abs(o.half.y)) * 1.4143f;
        lo = glm::min(lo, o.centre - glm::vec2(e));
        hi = glm::max(hi, o.centre + glm::vec2(e));
    }
    for (const engine::RoutePoint& p : course.route().points) {
        lo = glm::min(lo, glm::vec2(p.position.x, p.position.z));
        hi = glm::max(hi, glm::vec2(p.position.x, p.position.z));
    }
    // Leaves a strip of ground beyond the outermost walls, where a flood that gets out can run on
    // to the grid's edge.
    lo -= glm::vec2(1.0f);
    hi += glm::vec2(1.0f);
    Grid grid(lo, hi);
    for (const Outline& o : standing) grid.block(o, radius, Grid::obstacle);
    for (const Outline& o : fence) grid.block(o, radius, Grid::fence);

    const glm::ivec2 start = grid.cell_of(spawn);
    const auto at_finish = [&](glm::ivec2 c) {
        return in_box(finish, grid.centre(c.x, c.y), finish_reach);
    };
    // Starts at 1 because 0 is what seen_ holds for cells never marked.
    std::uint32_t mark = 1;
    bool edge = false;
    if (grid.blocked(start.x, start.y)) {
        seal.leak = "the spawn is too narrow for the car";
        return seal;
    }
    // flood() answers true both at the finish and at the grid's edge, so `edge` is needed to tell
    // them apart.
    if (!grid.flood(start, mark, at_finish, edge) || edge) {
        seal.leak =
            edge ? "the course is open to the ground around it" : "the finish cannot be reached";
        return seal;
    }

    const auto traffic = roads(course);
    // Widens each rectangle by the margin: waypoints from x 0 to 40 cover -6.5 to 46.5, with the
    // limits themselves left out.
    const auto on_road = [&](glm::vec2 p) {
        return std::any_of(traffic.begin(), traffic.end(), [&](const auto& r) {
            return glm::all(glm::greaterThan(p, r.first - glm::vec2(road_margin))) &&
                   glm::all(glm::lessThan(p, r.second + glm::vec2(road_margin)));
        });
    };
    const std::vector<RoutePlace> places = cut_places(course.route().points);

    // Everywhere the car can get to lies beside the route (or on a road it crosses).
    std::vector<std::uint8_t> near(
        static_cast<std::size_t>(grid.width()) * static_cast<std::size_t>(grid.height()), 0);
    const int span = static_cast<int>(std::ceil(beside / cell));
    // Paints a disc of 8 m round each place, and together they form the permitted band. Places are
    // 1 m apart, so along a straight stretch the band narrows only to about 7.98 m between two of
    // them.
    for (const RoutePlace& place : places) {
        const glm::ivec2 c = grid.cell_of(place.at);
        for (int y = std::max(c.y - span, 0); y <= std::min(c.y + span, grid.height() - 1); ++y) {
            for (int x = std::max(c.x - span, 0); x <= std::min(c.x + span, grid.width() - 1);
                 ++x) {
                if (glm::length(grid.centre(x, y) - place.at) <= beside) near[grid.at(x, y)] = 1;
            }
        }
    }
    ++mark;
    // The finish ends the drive: no way leads on through it.
    for (int y = 0; y < grid.height(); ++y) {
        // Marked cells stop the flood just as blocked ones do, so marking the zone beforehand
        // turns it into a barrier.
        for (int x = 0; x < grid.width(); ++x) {
            if (at_finish({x, y})) grid.mark(grid.at(x, y), mark);
        }
    }
    // A goal that never holds makes the flood run on through all it can reach, and its marks are
    // the result wanted here.
    grid.flood(
        start, mark, [](glm::ivec2) { return false; }, edge);
    glm::vec2 astray(0.0f);
    bool strays = false;
    grid.for_each_marked(mark, [&](int x, int y) {
        // Once a stray cell is found the rest are passed over, so the message names the first in
        // scan order.
        if (strays || near[grid.at(x, y)] != 0 || on_road(grid.centre(x, y))) return;
        strays = true;
        astray = grid.centre(x, y);
    });
    if (strays) {
        seal.leak = "the car can get more than " + std::to_string(static_cast<int>(beside)) +
                    " m from the route, at (" + std::to_string(static_cast<int>(astray.x)) + ", " +
                    std::to_string(static_cast<int>(astray.y)) + ")";
        return seal;
    }

    const Nearby nearby(places);
    seal.places = static_cast<int>(places.size());
    // The metre of the last place, not the full length: a route of 50.6 m gives 50, so the last
    // line may be drawn at metre 46.
    const float route_metres = places.empty() ? 0.0f : places.back().metres;
    for (const RoutePlace& place : places) {
        // The first 2 m are left out as well, where a line would run close to the spawn.
        if (place.near_cusp || place.metres < 2.0f || place.metres > route_metres - keep_off ||
            in_box(finish, place.at, 0.0f))
            continue;
        // Where the route crosses a road, the road's own edges close the course.
        if (on_road(place.at)) continue;
        // The new number drops the previous cut and its flood together, so each line is tested
        // alone.
        ++mark;
        // The cut: three cells thick, so no eight-way step slips through it.
        const glm::vec2 across(place.along.y, -place.along.x);
        bool open = false;
        bool spoils = false;  // the cut would meet the spawn, the finish or another stretch
        // Walks outwards from the route to each side in half-cell steps, so that the line leaves
        // no gaps, and marks cells until an obstacle stops it.
        for (float side : {-1.0f, 1.0f}) {
            bool walled = false;
            for (float d = 0.0f; d <= reach; d += cell * 0.5f) {
                const glm::ivec2 c = grid.cell_of(place.at + across * (side * d));
                if (grid.walled(c.x, c.y)) {
                    walled = true;
                    break;
                }
                // The fence or the grid's edge ends the line without closing it: `walled` stays
                // false, and only an obstacle counts as the end of a cut.
                if (grid.blocked(c.x, c.y)) break;
                // Where the route comes back past itself (a turn in three moves), a line
                // across one stretch would cut the other too.
                if (d > 1.0f &&
                    nearby.other_stretch(place.at + across * (side * d), place.metres, 8.0f, 1.5f))
                    spoils = true;
                // The cell and its four neighbours give the line its thickness. Marking blocked
                // cells among them changes nothing, as the flood does not enter those anyway.
                for (const glm::ivec2 n : {c, c + glm::ivec2(1, 0), c - glm::ivec2(1, 0),
                                           c + glm::ivec2(0, 1), c - glm::ivec2(0, 1)}) {
                    if (!grid.inside(n.x, n.y)) continue;
                    // A marked start would make the flood fail at once and a marked finish could
                    // not be entered, so either would look like a sealed course without proving
                    // it.
                    if (n == start || at_finish(n)) spoils = true;
                    grid.mark(grid.at(n.x, n.y), mark);
                }
            }
            open = open || !walled;
        }
        const int metre = static_cast<int>(std::lround(place.metres));
        // Tested before `open`, so a line that met something it should not is dropped and counts
        // neither as a cut nor as a leak.
        if (spoils) continue;
        if (open) {
            seal.leak = "no wall within " + std::to_string(static_cast<int>(reach)) +
                        " m beside the route at metre " + std::to_string(metre);
            return seal;
        }
        ++seal.cuts;
        // With the line in place, a flood that still succeeds has found a way past it.
        if (grid.flood(start, mark, at_finish, edge)) {
            seal.leak =
                "the finish can be reached round the course at metre " + std::to_string(metre);
            return seal;
        }
    }
    // Without a single cut nothing has been shown, so the course is not reported as sealed.
    if (seal.cuts == 0) {
        seal.leak = "no line across the route could be drawn";
        return seal;
    }
    seal.sealed = true;
    return seal;
}

// Slides the body along its starting heading in steps of 0.1 m and gives up after 1000 m.
bool finish_straight_ahead(const CourseDriver& course) {
    engine::SceneObject* finish_object = course.course().child(2);
    if (finish_object == nullptr) return false;
    const Outline finish = CourseDriver::outline_of(*finish_object);
    const std::vector<Outline> fence = fence_of(course);
    const glm::vec2 spawn = course.car_centre();
    const float yaw = course.car_yaw();
    // The inverse of how the yaw is measured: yaw 0 gives (0, 1), which is +Z.
    const glm::vec2 ahead(std::sin(yaw), std::cos(yaw));
    const glm::vec2 half = course.car_half();
    for (float d = 0.0f; d < 1000.0f; d += 0.1f) {
        const glm::vec2 centre = spawn + ahead * d;
        // Tested before the obstacles, so reaching the zone in the same step as a contact counts
        // as finishing.
        if (in_box(finish, centre, half.y)) return true;
        if (course.clearance_at(centre, yaw) <= 0.0f) return false;
        for (const Outline& o : fence) {
            // Against the fence only the middle of the body's front is tested, half a length ahead
            // of the centre; distance() is 0 inside an outline, hence the comparison.
            if (CourseDriver::distance(o, centre + ahead * half.y) <= 0.0f) return false;
        }
    }
    return false;
}
