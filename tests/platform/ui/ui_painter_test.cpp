/*
 * Builds small scenes of canvases, images, labels and scrolling parts, has the painter turn them
 * into a draw list and checks the vertices, commands and atlas changes that come out. A painting
 * test first sets up its objects, then calls paint(), which fills a new list from the scene as it
 * stands. Vertices come in drawing order, four to a quad, so indices 0, 4 and 8 are the first
 * corners of the first three quads. The fixture shares one atlas among the tests of a suite but
 * gives each of them a scene of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scene_view.hpp"
#include "platform/ui/scroll_bar.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text_label.hpp"
#include "platform/ui/ui_painter.hpp"

namespace {

using engine::UiRect;

// googletest makes a new fixture object for each test, so scene and time start fresh, while the
// static atlas keeps the sprites and letters that earlier tests of the suite had painted. A test
// that counts atlas changes must drain them first.
class UiPainterTest : public ::testing::Test {
protected:
    // Runs once per suite. WindowShapes and ButtonLooks inherit it and are suites of their own, so
    // each gets its own atlas, and TearDownTestSuite deletes it before the next suite builds one.
    static void SetUpTestSuite() {
        atlas_ = new engine::UiAtlas();
        engine::Log log;
        log.set_echo(false);
        atlas_->build(CONEDRIVE_FONT, CONEDRIVE_FONT_BOLD, &log);
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }

    // The default window of paint() has the size of the canvas's 1920 x 1080 reference, so in
    // tests that name no other size one layout unit is one window pixel and the numbers can be
    // compared directly.
    engine::SceneObject& canvas(int sort_order = 0) {
        engine::SceneObject& c = scene.create_object("Canvas");
        c.add_component<engine::RectTransform>().stretch();
        c.add_component<engine::Canvas>().sort_order = sort_order;
        return c;
    }
    // pos is measured from the parent's bottom-left corner, y up, to the image's pivot. That pivot
    // is the centre unless a test sets it to zero, which makes pos the bottom-left corner: pos
    // {100, 100} with size {400, 200} then covers 100 to 500 across and 100 to 300 up.
    engine::Image& image(engine::SceneObject& parent, glm::vec2 pos, glm::vec2 size,
                         glm::vec4 color) {
        engine::SceneObject& o = scene.create_object("Image", &parent);
        o.add_component<engine::RectTransform>().place({0.0f, 0.0f}, pos, size);
        auto& img = o.add_component<engine::Image>();
        img.color = color;
        return img;
    }
    engine::UiDrawList paint(glm::vec2 screen = {1920.0f, 1080.0f}) {
        engine::UiDrawList list;
        engine::UiPainter(*atlas_).paint(scene, screen, list);
        return list;
    }
    // Starts inside out, so the first vertex sets both corners; an empty list leaves it that way,
    // with a size of about -2e9 that fails the size checks built on it. Clipping is not applied,
    // so parts outside the window or a mask count as well.
    static UiRect extent(const engine::UiDrawList& list) {
        UiRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const auto& v : list.vertices()) {
            r.min = glm::min(r.min, v.position);
            r.max = glm::max(r.max, v.position);
        }
        return r;
    }

    static inline engine::UiAtlas* atlas_ = nullptr;
    engine::GameTime time;
    // Declared after time because members are built in order and this one is given time; it is
    // also destroyed first.
    engine::Scene scene{time, 0};
};

const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};

TEST_F(UiPainterTest, TheAtlasHoldsSpritesAndBothFaces) {
    ASSERT_TRUE(atlas_->built());
    EXPECT_NE(atlas_->sprite("close"), nullptr);
    EXPECT_EQ(atlas_->sprite("panel"), nullptr);
    EXPECT_NE(atlas_->face(false), nullptr);
    EXPECT_NE(atlas_->face(true), nullptr);
}

// Has an atlas of its own: a first painting shows only where nobody has asked for the sprite
// before, which the shared atlas can't promise.
TEST(UiAtlas, PaintsASpriteTheFirstTimeItIsAskedForAndReportsWhere) {
    engine::UiAtlas atlas;
    atlas.build("/nonexistent/font.ttf", "/nonexistent/font.ttf",
                static_cast<engine::Log*>(nullptr));
    ASSERT_TRUE(atlas.built());  // no text, but sprites and panels still draw
    EXPECT_EQ(atlas.face(false), nullptr);
    // take_changes hands over the queued blocks and empties the queue, so the next call reports
    // the lamp alone.
    EXPECT_EQ(atlas.take_changes().size(), 1u);  // the white block; no glyphs
    const engine::UiAtlas::Region* lamp = atlas.sprite("gear_lamp");
    ASSERT_NE(lamp, nullptr);
    const auto changes = atlas.take_changes();
    ASSERT_EQ(changes.size(), 1u);
    const auto& t = changes.front().at;
    // The region starts half a texel inside its block, at the centre of the first texel: a block
    // at x = 100 gives 100.5 here. Blended sampling at the edge then stays off the neighbouring
    // block.
    const glm::vec2 texel_of_uv = lamp->uv_min * glm::vec2(atlas.size());
    EXPECT_NEAR(texel_of_uv.x, t.x + 0.5f, 1e-2f);
    EXPECT_NEAR(texel_of_uv.y, t.y + 0.5f, 1e-2f);
    ASSERT_EQ(changes.front().texels.size(),
              static_cast<std::size_t>(t.width * t.height * engine::UiAtlas::bytes_per_texel));
    // The lamp's disc, a third of the way across, is painted now, white; its corner is clear.
    const auto texel = [&](int x, int y) {
        return &changes.front().texels[static_cast<std::size_t>(y * t.width + x) *
                                       engine::UiAtlas::bytes_per_texel];
    };
    EXPECT_EQ(texel(t.width / 3, t.height / 2)[0], 255);
    EXPECT_GT(texel(t.width / 3, t.height / 2)[1], 230);
    EXPECT_EQ(texel(0, 0)[1], 0);
    atlas.sprite("gear_lamp");
    EXPECT_TRUE(atlas.take_changes().empty());  // painted once
}

// The walk is depth first: the red parent, then its green child, then the blue sibling, each with
// one quad. Blue starts at vertex 8 although it is a sibling of red, because the whole subtree of
// red comes first.
TEST_F(UiPainterTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
    engine::SceneObject& c = canvas();
    engine::Image& parent = image(c, {500, 500}, {400, 400}, red);
    image(parent.object(), {100, 100}, {50, 50}, green);
    image(c, {700, 700}, {100, 100}, blue);
    const auto list = paint();
    ASSERT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(list.vertices()[0].color, red);
    EXPECT_EQ(list.vertices()[4].color, green);
    EXPECT_EQ(list.vertices()[8].color, blue);
    // Atlas-only UI is one draw.
    EXPECT_EQ(list.commands().size(), 1u);
}

TEST_F(UiPainterTest, CanvasesDrawBySortOrderWhateverTheirSceneOrder) {
    image(canvas(5), {10, 10}, {10, 10}, red);
    image(canvas(-1), {10, 10}, {10, 10}, green);
    image(canvas(0), {10, 10}, {10, 10}, blue);
    const auto list = paint();
    ASSERT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(list.vertices()[0].color, green);
    EXPECT_EQ(list.vertices()[4].color, blue);
    EXPECT_EQ(list.vertices()[8].color, red);
}

// Each image has one reason to be left out: its object, its component or its canvas is off, or its
// alpha is zero. The list has to be empty, so not even a transparent quad may remain.
TEST_F(UiPainterTest, InactiveObjectsDisabledImagesAndClearColoursDrawNothing) {
    engine::SceneObject& c = canvas();
    image(c, {10, 10}, {10, 10}, red).object().set_active(false);
    image(c, {10, 10}, {10, 10}, red).set_enabled(false);
    image(c, {10, 10}, {10, 10}, glm::vec4(0.0f));
    engine::SceneObject& off = canvas();
    off.get_component<engine::Canvas>()->set_enabled(false);
    image(off, {10, 10}, {10, 10}, red);
    EXPECT_TRUE(paint().empty());
}

TEST_F(UiPainterTest, TheReferenceLayoutScalesWithTheWindow) {
    engine::SceneObject& c = canvas();
    // Centred on a 1920 x 1080 canvas, 300 x 200.
    engine::SceneObject& o = scene.create_object("Box", &c);
    o.add_component<engine::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {300, 200});
    o.add_component<engine::Image>().color = red;
    const UiRect r = extent(paint({1280.0f, 720.0f}));
    EXPECT_NEAR(r.center().x, 640.0f, 0.01f);
    EXPECT_NEAR(r.center().y, 360.0f, 0.01f);
    EXPECT_NEAR(r.size().x, 200.0f, 0.01f);
    EXPECT_NEAR(r.size().y, 133.333f, 0.01f);
}

// A canvas with an upright reference takes it, and its objects their upright placements,
// only in a window taller than wide; a square one keeps the wide layout.
struct ShapeCase {
    const char* name;
    glm::vec2 screen;
    glm::vec2 center;
    glm::vec2 size;
};

class WindowShapes : public UiPainterTest, public ::testing::WithParamInterface<ShapeCase> {};

// Square scales by 0.5208, so 300 x 200 becomes 156.25 x 104.167. Upright hangs the box's centre
// 200 * 2/3 = 133.333 below the top, at y = 1146.667. The last argument names each case;
// googletest accepts letters, digits and underscores there and needs the names to differ.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowShapes,
    ::testing::Values(
        // Centred, 300 x 200 at 2/3.
        ShapeCase{"wide", {1280, 720}, {640, 360}, {200, 133.333f}},
        // The columns decide the scale: 1000/1920.
        ShapeCase{"square", {1000, 1000}, {500, 500}, {156.25f, 104.167f}},
        // 1080 x 1920 at 2/3: 200 x 300 hung 200 below the top's middle.
        ShapeCase{"upright", {720, 1280}, {360, 1280 - 200 / 1.5f}, {133.333f, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(WindowShapes, PlaceTheBoxByTheLayoutOfTheirShape) {
    engine::SceneObject& c = canvas();
    c.get_component<engine::Canvas>()->upright_reference = {1080, 1920};
    engine::SceneObject& o = scene.create_object("Box", &c);
    auto& rt = o.add_component<engine::RectTransform>();
    rt.place({0.5f, 0.5f}, {0, 0}, {300, 200});
    rt.upright.emplace().place({0.5f, 1.0f}, {0, -200}, {200, 300});
    o.add_component<engine::Image>().color = red;
    const UiRect r = extent(paint(GetParam().screen));
    EXPECT_NEAR(r.center().x, GetParam().center.x, 0.01f);
    EXPECT_NEAR(r.center().y, GetParam().center.y, 0.01f);
    EXPECT_NEAR(r.size().x, GetParam().size.x, 0.01f);
    EXPECT_NEAR(r.size().y, GetParam().size.y, 0.01f);
}

// A view framed by another object shows in that object's rectangle, in its own turn; a
// frame that is upright elsewhere moves the view with it.
TEST_F(UiPainterTest, ASceneViewWithAFrameShowsInTheFramesRectangle) {
    engine::SceneObject& c = canvas();
    c.get_component<engine::Canvas>()->upright_reference = {1080, 1920};
    engine::SceneObject& eye = scene.create_object("Eye");
    auto& camera = eye.add_component<engine::Camera>();
    engine::SceneObject& backdrop = scene.create_object("Backdrop", &c);
    backdrop.add_component<engine::RectTransform>().stretch();
    auto& view = backdrop.add_component<engine::SceneView>();
    view.camera = &camera;
    engine::SceneObject& frame = scene.create_object("Frame", &c);
    auto& placed = frame.add_component<engine::RectTransform>();
    placed.place({0.5f, 0.5f}, {0, 0}, {600, 300});
    placed.upright.emplace().place({0.5f, 1.0f}, {0, -300}, {1080, 600});
    const auto view_in = [&](glm::vec2 screen) {
        const engine::UiDrawList list = paint(screen);
        for (const auto& run : list.commands()) {
            if (run.view != nullptr) return run.view_rect;
        }
        return UiRect{};
    };
    EXPECT_EQ(view_in({1920, 1080}).size(), glm::vec2(1920, 1080)) << "unframed: its own";
    view.frame = &placed;
    // 600 x 300 around (960, 540) runs from (660, 390) to (1260, 690). Both windows match their
    // reference sizes, so the scale is 1 and exact comparison holds.
    EXPECT_EQ(view_in({1920, 1080}).min, glm::vec2(660, 390));
    EXPECT_EQ(view_in({1920, 1080}).max, glm::vec2(1260, 690));
    // The upright frame is 1080 x 600 with its centre 300 below the top, at y = 1620, so it runs
    // from 1320 to 1920.
    EXPECT_EQ(view_in({1080, 1920}).min, glm::vec2(0, 1320));
    EXPECT_EQ(view_in({1080, 1920}).max, glm::vec2(1080, 1920));
}

struct TintCase {
    const char* name;
    bool interactable;
    bool pressed;
    bool enabled;
    glm::vec4 expected;
};

class ButtonLooks : public UiPainterTest, public ::testing::WithParamInterface<TintCase> {};

// A button that isn't interactable shows the disabled tint even while pressed, and a button
// component that is off leaves the image as it is. The tints are read from a default Button, so
// the table follows a change of those defaults.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonLooks,
    ::testing::Values(TintCase{"normal", true, false, true, glm::vec4(1.0f)},
                      TintCase{"pressed", true, true, true, engine::Button().pressed_tint},
                      TintCase{"locked", false, false, true, engine::Button().disabled_tint},
                      TintCase{"locked_wins", false, true, true, engine::Button().disabled_tint},
                      TintCase{"switched_off", true, true, false, glm::vec4(1.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(ButtonLooks, TintTheImageOnTheirObject) {
    engine::SceneObject& c = canvas();
    // The colour is not white, so a tint that replaced it instead of multiplying it would be
    // caught: the normal case must give 0.5 red and not 1.
    engine::Image& img = image(c, {100, 100}, {100, 100}, {0.5f, 1.0f, 1.0f, 1.0f});
    auto& b = img.object().add_component<engine::Button>();
    b.interactable = GetParam().interactable;
    b.pressed = GetParam().pressed;
    b.set_enabled(GetParam().enabled);
    const auto list = paint();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.vertices()[0].color, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f) * GetParam().expected);
}

// The zero pivot puts the box's left edge at x = 0. close keeps its proportions, so in 400 x 100
// it is a 100 x 100 square from 150 to 250, centred at 200. lever_knob is stretched over the full
// 400.
TEST_F(UiPainterTest, IconsKeepTheirSquareInsideAWideButton) {
    engine::Image& img = image(canvas(), {0, 0}, {400, 100}, red);
    img.object().get_component<engine::RectTransform>()->pivot = glm::vec2(0.0f);
    img.sprite = "close";
    const UiRect r = extent(paint());
    EXPECT_NEAR(r.size().x, 100.0f, 0.01f);
    EXPECT_NEAR(r.center().x, 200.0f, 0.01f);
    img.sprite = "lever_knob";
    EXPECT_NEAR(extent(paint()).size().x, 400.0f, 0.01f);
}

TEST_F(UiPainterTest, CornersAndFillsReachTheVertices) {
    engine::Image& img = image(canvas(), {0, 0}, {200, 100}, red);
    img.corner_radius = 30.0f;
    img.fill_method = engine::FillMethod::horizontal;
    img.fill_amount = 0.5f;
    // 200 x 100 at this scale is 100 x 50, and half of the width is filled, so 50 is drawn. The
    // vertices still carry the radius, 30 halved to 15, and the half size (50, 25) of the whole
    // box, not of the filled part.
    const auto list = paint({960.0f, 540.0f});  // half scale
    const UiRect r = extent(list);
    EXPECT_NEAR(r.size().x, 50.0f, 0.01f);  // half of 100 window pixels
    EXPECT_EQ(list.vertices()[0].radius, 15.0f);
    EXPECT_EQ(list.vertices()[0].half_size, glm::vec2(50.0f, 25.0f));
    img.fill_amount = 0.0f;
    EXPECT_TRUE(paint().empty());
}

// The wheel spans 400 to 600 and turns about its centre pivot, (500, 500). The mark sits at (590,
// 500), 90 to the right, so a quarter turn takes it to (500, 590).
TEST_F(UiPainterTest, ATurnedObjectTurnsItsChildrenAboutItsPivot) {
    engine::Image& wheel = image(canvas(), {500, 500}, {200, 200}, red);
    image(wheel.object(), {190, 100}, {20, 20}, green);  // a mark at the right edge
    wheel.object().transform().set_local_euler_angles({0.0f, 0.0f, 90.0f});
    const auto list = paint();
    glm::vec2 mark{0.0f};
    for (std::size_t i = 4; i < 8; ++i) mark += list.vertices()[i].position * 0.25f;
    // A quarter turn counter-clockwise puts the right edge at the top.
    EXPECT_NEAR(mark.x, 500.0f, 0.01f);
    EXPECT_NEAR(mark.y, 590.0f, 0.01f);
}

TEST_F(UiPainterTest, TextLabelsLayOutGlyphsInTheirRectangle) {
    engine::SceneObject& c = canvas();
    engine::SceneObject& o = scene.create_object("Label", &c);
    o.add_component<engine::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {600, 120});
    auto& label = o.add_component<engine::TextLabel>();
    label.text = "Level 5";
    label.font_size = 60.0f;
    label.color = green;
    const auto list = paint();
    EXPECT_EQ(list.vertices().size(), 6u * 4u);  // six letters with pictures
    const UiRect r = extent(list);
    EXPECT_GT(r.min.x, 660.0f);
    EXPECT_LT(r.max.x, 1260.0f);
    EXPECT_NEAR(r.center().y, 540.0f, 20.0f);
    EXPECT_EQ(list.vertices()[0].color, green);
}

// A letter beyond ASCII is painted into the atlas by the next take_changes, where its quad
// samples it, and in the bold face's half when bold.
TEST_F(UiPainterTest, LettersBeyondAsciiArePaintedWhereTheirQuadsSampleThem) {
    engine::SceneObject& c = canvas();
    engine::SceneObject& o = scene.create_object("Label", &c);
    o.add_component<engine::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {600, 120});
    auto& label = o.add_component<engine::TextLabel>();
    label.text = "\xce\xa9\xd0\x96";  // Omega, Zhe
    for (const bool bold : {false, true}) {
        label.bold = bold;
        // The atlas is shared, so changes queued by earlier tests are dropped here; they would
        // count against the two expected below.
        atlas_->take_changes();
        const auto list = paint();
        ASSERT_EQ(list.vertices().size(), 2u * 4u);
        const auto changes = atlas_->take_changes();
        ASSERT_EQ(changes.size(), 2u) << "each letter painted once";
        const glm::vec2 size(atlas_->size());
        for (std::size_t q = 0; q < 2; ++q) {
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (std::size_t k = 0; k < 4; ++k) {
                lo = glm::min(lo, list.vertices()[q * 4 + k].uv * size);
                hi = glm::max(hi, list.vertices()[q * 4 + k].uv * size);
            }
            const bool painted = std::any_of(changes.begin(), changes.end(), [&](const auto& ch) {
                return lo.x >= ch.at.x - 0.01f && lo.y >= ch.at.y - 0.01f &&
                       hi.x <= ch.at.x + ch.at.width + 0.01f &&
                       hi.y <= ch.at.y + ch.at.height + 0.01f;
            });
            EXPECT_TRUE(painted) << "quad " << q << (bold ? " bold" : "");
            // Columns from bitmap_size on belong to the bold face and those before it to the
            // regular one, so this must hold exactly when bold is set.
            EXPECT_EQ(lo.x >= static_cast<float>(engine::FontFace::bitmap_size), bold);
        }
        EXPECT_TRUE(paint().vertices().size() == 8u && atlas_->take_changes().empty());
    }
}

TEST_F(UiPainterTest, ARawImageOfAnUnknownTextureIsADarkScreenAndAKnownOneIsDrawn) {
    engine::SceneObject& c = canvas();
    engine::SceneObject& o = scene.create_object("Mirror", &c);
    o.add_component<engine::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& raw = o.add_component<engine::RawImage>();
    raw.texture = "rear_view";
    auto list = paint();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_TRUE(list.commands()[0].texture.empty());
    EXPECT_LT(list.vertices()[0].color.r, 0.2f);
    raw.texture = "checker";
    list = paint();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, "checker");
    raw.set_enabled(false);
    EXPECT_TRUE(paint().empty());
}

// The handle is a quarter of 400, so 100 tall, and has 300 to travel: it covers 300 to 400 at
// value 0 and 0 to 100 at value 1.
TEST_F(UiPainterTest, AScrollBarDrawsItsImageAsTheHandleAtItsValue) {
    engine::Image& img = image(canvas(), {0, 0}, {40, 400}, red);
    img.object().get_component<engine::RectTransform>()->pivot = glm::vec2(0.0f);
    auto& bar = img.object().add_component<engine::ScrollBar>();
    bar.handle_size = 0.25f;
    auto handle_of = [&] {
        const auto list = paint();
        UiRect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const auto& v : list.vertices()) {
            if (v.color != red) continue;
            r.min = glm::min(r.min, v.position);
            r.max = glm::max(r.max, v.position);
        }
        return r;
    };
    EXPECT_NEAR(handle_of().max.y, 400.0f, 0.01f);  // 0: at the top
    bar.set_value(1.0f);
    EXPECT_NEAR(handle_of().min.y, 0.0f, 0.01f);
    EXPECT_NEAR(handle_of().size().y, 100.0f, 0.01f);
    const UiRect track{{0, 0}, {40, 400}};
    // value_at reads a point as the handle's centre. That centre goes from 350 at value 0 down to
    // 50 at value 1, so y = 200 gives (350 - 200) / 300 = 0.5.
    EXPECT_NEAR(bar.value_at(track, {20, 350}), 0.0f, 1e-4f);
    EXPECT_NEAR(bar.value_at(track, {20, 200}), 0.5f, 1e-4f);
}

// Content taller in an upright layout scrolls there by its own overflow, so one value
// shows the same rows in both.
TEST_F(UiPainterTest, AScrollViewMovesBothPlacementsOfItsContent) {
    engine::SceneObject& root = canvas();
    engine::SceneObject& bar = scene.create_object("Bar", &root);
    bar.add_component<engine::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {30, 400});
    bar.add_component<engine::ScrollBar>();
    engine::SceneObject& view = scene.create_object("View", &root);
    auto& view_rect = view.add_component<engine::RectTransform>();
    view_rect.place({0.5f, 0.5f}, {0, 0}, {1000, 500});
    view_rect.upright.emplace().place({0.5f, 0.5f}, {0, 0}, {600, 800});
    engine::SceneObject& content = scene.create_object("Content", &view);
    auto& inner = content.add_component<engine::RectTransform>();
    inner.size_delta = {1000, 1500};
    inner.upright.emplace().size_delta = {600, 2400};
    auto& scroller = view.add_component<engine::ScrollRect>();
    scroller.content = &content;
    scroller.scrollbar = &bar;
    // Overflow is how much taller the content is than its viewport: 1500 - 500 = 1000 wide, 2400 -
    // 800 = 1600 upright. One value serves both, so 0.5 lifts the content by 500 in one placement
    // and by 800 in the other.
    EXPECT_EQ(scroller.overflow(false), 1000.0f);
    EXPECT_EQ(scroller.overflow(true), 1600.0f);
    scroller.set_value(0.5f);
    EXPECT_EQ(inner.anchored_position, glm::vec2(0, 500));
    EXPECT_EQ(inner.upright->anchored_position, glm::vec2(0, 800));
    EXPECT_EQ(inner.upright->anchor_min, glm::vec2(0.5f, 1.0f)) << "hung from the top";
    // A wheel's step moves the rows it names in the layout on show.
    scroller.set_value(0.0f);
    // 160 of the 1600 upright units is a step of 0.1; the next call, without the flag, counts in
    // the wide layout, where 100 of 1000 adds another 0.1.
    scroller.scroll_by(160.0f, true);
    EXPECT_FLOAT_EQ(scroller.value(), 0.1f);
    scroller.scroll_by(100.0f);
    EXPECT_FLOAT_EQ(scroller.value(), 0.2f);
}

// A viewport clips what it and its children draw, a nested one to the overlap of both, and
// what is drawn after it is not clipped; one texture under one clip stays one draw.
TEST_F(UiPainterTest, AViewportClipsItsChildrenAndNothingElse) {
    engine::SceneObject& root = canvas();
    engine::Image& view = image(root, {100, 100}, {400, 200}, red);
    view.object().add_component<engine::RectMask>();
    view.object().get_component<engine::RectTransform>()->pivot = glm::vec2(0.0f);
    image(view.object(), {0, 0}, {50, 50}, green);
    image(view.object(), {60, 0}, {50, 50}, green);
    // Placed at (300, 150) inside the viewport, it starts at (400, 250) in the window and would
    // reach (800, 450); the outer clip ends at (500, 300), so the overlap is only 100 x 50.
    engine::Image& inner = image(view.object(), {300, 150}, {400, 200}, blue);
    inner.object().add_component<engine::RectMask>();
    inner.object().get_component<engine::RectTransform>()->pivot = glm::vec2(0.0f);
    image(inner.object(), {0, 0}, {10, 10}, green);
    image(root, {900, 900}, {50, 50}, green);

    const auto list = paint();
    const auto runs = list.commands();
    // A run ends where the clip changes, not where the colour does, since vertices carry the
    // colour: red and two greens, then blue and its green, then the last square.
    ASSERT_EQ(runs.size(), 3u);
    ASSERT_TRUE(runs[0].clipped);
    EXPECT_EQ(runs[0].clip_min, glm::vec2(100, 100));
    EXPECT_EQ(runs[0].clip_max, glm::vec2(500, 300));
    EXPECT_EQ(runs[0].index_count, 3u * 6u) << "the viewport and both squares, one draw";
    ASSERT_TRUE(runs[1].clipped);
    EXPECT_EQ(runs[1].clip_min, glm::vec2(400, 250));
    EXPECT_EQ(runs[1].clip_max, glm::vec2(500, 300));
    EXPECT_FALSE(runs[2].clipped) << "drawn after the viewport";
}

}  // namespace

// An opaque plain panel over the whole window drops what was drawn under it and tells the
// renderer the 3D view is hidden; anything that lets the view show through does not.
TEST_F(UiPainterTest, AnOpaquePanelOverTheWholeWindowCoversWhatIsUnderIt) {
    struct Case {
        const char* what;
        glm::vec4 color;
        std::string sprite;
        glm::vec2 size;
        engine::FillMethod fill;
        float parent_turn;
        bool covers;
    };
    const glm::vec2 full{1920.0f, 1080.0f};
    // The first two rows cover the window, the second with 20 to spare on each side; each later
    // row changes one thing that lets the view show. The shorter panel is centred, so it misses
    // one pixel at the top and one at the bottom.
    const Case cases[] = {
        {"opaque plain panel", red, "", full, engine::FillMethod::none, 0.0f, true},
        {"larger than the window", red, "", full + 40.0f, engine::FillMethod::none, 0.0f, true},
        {"translucent", {1, 0, 0, 0.9f}, "", full, engine::FillMethod::none, 0.0f, false},
        {"a sprite", red, "close", full, engine::FillMethod::none, 0.0f, false},
        {"short of an edge", red, "", full - glm::vec2(0, 2), engine::FillMethod::none, 0.0f,
         false},
        {"a radial fill", red, "", full, engine::FillMethod::radial, 0.0f, false},
        {"under a turned parent", red, "", full, engine::FillMethod::none, 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameTime t;
        // Each case has a scene of its own; the fixture's would still hold the objects of the case
        // before.
        engine::Scene s{t, 0};
        engine::SceneObject& root = s.create_object("Canvas");
        root.add_component<engine::RectTransform>().stretch();
        root.add_component<engine::Canvas>();
        const auto add = [&s](engine::SceneObject& parent, glm::vec2 size, glm::vec4 color) {
            engine::SceneObject& o = s.create_object("Image", &parent);
            o.add_component<engine::RectTransform>().place({0.5f, 0.5f}, {0, 0}, size);
            auto& img = o.add_component<engine::Image>();
            img.color = color;
            return &img;
        };
        add(root, {100, 100}, green);
        // holder is the canvas again, the parent of the image just added. That image is three
        // windows wide but fully clear, so it must neither draw nor count as a cover.
        engine::SceneObject& holder = *add(root, full * 3.0f, glm::vec4(0.0f))->object().parent();
        engine::SceneObject& parent = s.create_object("Turned", &holder);
        parent.add_component<engine::RectTransform>().stretch();
        parent.transform().set_local_euler_angles({0.0f, 0.0f, c.parent_turn});
        engine::Image* backdrop = add(parent, c.size, c.color);
        backdrop->sprite = c.sprite;
        backdrop->fill_method = c.fill;
        backdrop->corner_radius = 18.0f;
        add(backdrop->object(), {50, 50}, blue);
        engine::UiDrawList list;
        engine::UiPainter(*atlas_).paint(s, full, list);
        EXPECT_EQ(list.covers_screen(), c.covers);
        if (c.covers) {
            ASSERT_EQ(list.vertices().size(), 8u);  // the backdrop and its child only
            EXPECT_EQ(list.vertices()[0].color, c.color);
            EXPECT_EQ(list.vertices()[0].radius, 0.0f);  // the window's corners stay square
            EXPECT_EQ(list.vertices()[4].color, blue);
        } else {
            EXPECT_EQ(list.vertices()[0].color, green);
        }
    }
}
