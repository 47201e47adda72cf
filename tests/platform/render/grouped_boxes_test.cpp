#include "platform/render/grouped_boxes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera_frustum.hpp"

namespace {

using engine::CameraFrustum;
using engine::GroupedBoxes;

class Random {
public:
    explicit Random(std::uint32_t seed) : seed_(seed) {}
    float next(float low, float high) {
        seed_ = seed_ * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t seed_;
};

// Views from all round a 200 m square, turned every way, near and far planes of all sizes.
std::vector<CameraFrustum> many_views() {
    std::vector<CameraFrustum> views;
    Random r(99);
    for (int i = 0; i < 60; ++i) {
        const glm::vec3 eye(r.next(-100, 100), r.next(-5, 20), r.next(-100, 100));
        const float yaw = r.next(0, 6.283f), pitch = r.next(-0.6f, 0.6f);
        const glm::vec3 ahead(std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                              std::cos(yaw) * std::cos(pitch));
        const glm::mat4 view = glm::lookAtLH(eye, eye + ahead, glm::vec3(0, 1, 0));
        const glm::mat4 projection = glm::perspectiveLH_NO(
            glm::radians(r.next(30, 100)), r.next(0.5f, 2.5f), r.next(0.05f, 2), r.next(20, 1000));
        views.push_back(CameraFrustum::from_matrix(projection * view));
    }
    return views;
}

struct Entry {
    glm::vec3 center;
    glm::vec3 half_size;
};
const glm::vec3 no_box(-1.0f);

// Boxes of 0.3 to 1.3 m over a 400 m square, in no order, so a group spans the square.
std::vector<Entry> scattered(Random& r, int n) {
    std::vector<Entry> e;
    for (int i = 0; i < n; ++i) {
        e.push_back({{r.next(-200, 200), r.next(0, 6), r.next(-200, 200)},
                     {r.next(0.3f, 1.3f), r.next(0.3f, 1.3f), r.next(0.3f, 1.3f)}});
    }
    return e;
}

// Clusters of 32 small boxes within a metre or two, one cluster a group, so that many
// groups are wholly in view or wholly out of it; the last group is partial.
std::vector<Entry> clustered(Random& r, int groups, int last = 13) {
    std::vector<Entry> e;
    for (int g = 0; g <= groups; ++g) {
        const glm::vec3 at(r.next(-150, 150), r.next(-2, 10), r.next(-150, 150));
        for (int i = 0; i < (g == groups ? last : 32); ++i) {
            e.push_back({at + glm::vec3(r.next(-1, 1), r.next(-1, 1), r.next(-1, 1)),
                         glm::vec3(r.next(0.05f, 0.5f))});
        }
    }
    return e;
}

// For each plane of the first views, boxes inside the view's other planes whose outermost
// corner sits on that plane to within a few units of float rounding, on one side or the
// other; half of them of no size. Each is alone in its group, so the group's box is its box
// and only a margin tells them apart.
std::vector<Entry> touching(Random& r, const std::vector<CameraFrustum>& views) {
    std::vector<Entry> e;
    for (int v = 0; v < 20; ++v) {
        const CameraFrustum& view = views[v];
        for (int p = 0; p < 6; ++p) {
            const glm::vec3 n(view.planes[p]);
            for (int k = 0; k < 40; ++k) {
                const glm::vec3 at(r.next(-300, 300), r.next(-50, 50), r.next(-300, 300));
                const glm::vec3 on = at - (glm::dot(n, at) + view.planes[p].w) * n;
                bool inside_the_rest = true;
                for (int q = 0; q < 6; ++q) {
                    const glm::vec4& other = view.planes[q];
                    if (q != p && glm::dot(glm::vec3(other), on) + other.w < 0.5f) {
                        inside_the_rest = false;
                    }
                }
                if (!inside_the_rest) continue;
                const glm::vec3 half =
                    k % 2 == 0 ? glm::vec3(0.0f)
                               : glm::vec3(r.next(0, 0.3f), r.next(0, 0.3f), r.next(0, 0.3f));
                const float off = std::round(r.next(-8.5f, 8.5f)) * 2e-8f * glm::length(on);
                const std::size_t first = e.size();
                e.resize(first + GroupedBoxes::group_size, {glm::vec3(0.0f), no_box});
                e[first + k % GroupedBoxes::group_size] = {
                    on - (glm::dot(glm::abs(n), half) + off) * n, half};
            }
        }
    }
    return e;
}

struct Fixture {
    const char* name;
    std::vector<Entry> (*entries)(const std::vector<CameraFrustum>& views);
    // Boxes set again after the groups were first filled, as moved objects are.
    std::vector<std::pair<std::size_t, Entry>> (*moves)(std::size_t n) = nullptr;
};

void PrintTo(const Fixture& f, std::ostream* os) {
    *os << f.name;
}

const Fixture fixtures[] = {
    {"scattered",
     [](const auto&) {
         Random r(1);
         return scattered(r, 3000);
     }},
    {"clustered",
     [](const auto&) {
         Random r(2);
         return clustered(r, 120);
     }},
    {"touching_planes",
     [](const auto& views) {
         Random r(3);
         return touching(r, views);
     }},
    {"members_without_boxes",
     [](const auto&) {
         Random r(4);
         std::vector<Entry> e = clustered(r, 120);
         for (std::size_t i = 0; i < e.size(); ++i) {
             if (i % 3 == 0 || (i / 32) % 7 == 0) e[i].half_size = no_box;
         }
         return e;
     }},
    {"fewer_than_a_group",
     [](const auto&) {
         Random r(5);
         return clustered(r, 0, 5);
     }},
    {"one_group_round_everything",
     [](const auto&) {
         std::vector<Entry> e(40, {glm::vec3(0, 2, 0), glm::vec3(0.5f)});
         e[7] = {glm::vec3(0), glm::vec3(2000)};
         return e;
     }},
    // The pass adds |normal| * h, so a negative size along y or z (with x not) still tests
    // as a box, a shrunken one.
    {"negative_size_along_y_or_z",
     [](const auto&) {
         Random r(6);
         std::vector<Entry> e = clustered(r, 60);
         for (std::size_t i = 0; i < e.size(); i += 5) e[i].half_size[1 + i % 2] *= -1.0f;
         return e;
     }},
    {"not_a_number",
     [](const auto&) {
         Random r(7);
         std::vector<Entry> e = clustered(r, 60);
         const float nan = std::numeric_limits<float>::quiet_NaN();
         for (std::size_t i = 3; i < e.size(); i += 97) e[i].half_size.y = nan;
         for (std::size_t i = 40; i < e.size(); i += 131) e[i].center.z = nan;
         for (std::size_t i = 50; i < e.size(); i += 151) e[i].half_size.x = nan;
         return e;
     }},
    {"infinite",
     [](const auto&) {
         Random r(8);
         std::vector<Entry> e = clustered(r, 60);
         const float inf = std::numeric_limits<float>::infinity();
         for (std::size_t i = 3; i < e.size(); i += 97) e[i].center.x = -inf;
         for (std::size_t i = 40; i < e.size(); i += 131) e[i].half_size.z = inf;
         return e;
     }},
    {"moved_after_grouping",
     [](const auto&) {
         Random r(9);
         return clustered(r, 120);
     },
     [](std::size_t n) {
         Random r(10);
         const std::vector<Entry> far = scattered(r, static_cast<int>(n));
         std::vector<std::pair<std::size_t, Entry>> moves;
         for (std::size_t i = 0; i < n; i += 11) moves.push_back({i, far[i]});
         for (std::size_t i = 5; i < n; i += 23) moves.push_back({i, {glm::vec3(0), no_box}});
         return moves;
     }},
};

class GroupedPass : public ::testing::TestWithParam<Fixture> {};

TEST_P(GroupedPass, GivesEveryBoxWhatThePlainPassGivesIt) {
    const std::vector<CameraFrustum> views = many_views();
    const std::vector<Entry> entries = GetParam().entries(views);
    GroupedBoxes grouped;
    grouped.assign(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        grouped.set(i, entries[i].center, entries[i].half_size);
    }
    if (GetParam().moves != nullptr) {
        for (const auto& [i, e] : GetParam().moves(entries.size())) {
            grouped.set(i, e.center, e.half_size);
        }
    }
    std::size_t views_seeing_any = 0;
    for (std::size_t v = 0; v < views.size(); ++v) {
        std::vector<std::uint8_t> plain(entries.size(), 7), by_group(entries.size(), 9);
        const std::size_t seen = views[v].sees_boxes(grouped.boxes(), plain);
        EXPECT_EQ(views[v].sees_grouped_boxes(grouped, by_group), seen) << "view " << v;
        EXPECT_EQ(by_group, plain) << "view " << v;
        views_seeing_any += seen > 0 ? 1 : 0;
    }
    EXPECT_GT(views_seeing_any, 0u);
}

INSTANTIATE_TEST_SUITE_P(Boxes, GroupedPass, ::testing::ValuesIn(fixtures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
