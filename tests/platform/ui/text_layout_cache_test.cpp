/*
 * Checks a cache of text layouts against fresh layouts from the same face. A request is a face, a
 * text, a size, an alignment and a box; the same request again reuses the stored block, and
 * layouts() counts the ones really made. next_frame ends a frame and drops the entries nobody
 * asked for during it. The tests therefore call it between requests and look at layouts() and
 * size() to see what was reused or forgotten.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "platform/ui/font_face.hpp"
#include "platform/ui/text_layout_cache.hpp"

namespace {

using engine::FontFace;
using engine::TextAlign;
using engine::TextLayoutCache;
using engine::UiRect;

// Globals, so that the captureless lambdas of the table can reach them. They are null until
// SetUpTestSuite has run, so the table may use them only inside apply.
std::unique_ptr<FontFace> regular, bold;

struct Ask {
    const FontFace* face;
    std::string text;
    float size;
    TextAlign align;
    UiRect box;
};

Ask base() {
    return {regular.get(), "Level 12", 40.0f, TextAlign::center, {{0, 0}, {300, 80}}};
}

struct Change {
    const char* name;
    void (*apply)(Ask&);
    bool lays_out_again;
};

class TextLayoutCacheTest : public ::testing::TestWithParam<Change> {
protected:
    // GoogleTest keeps the TEST_P and TEST_F cases in separate suites, so loading and releasing
    // the fonts happens once for each.
    static void SetUpTestSuite() {
        std::string error;
        regular = std::make_unique<FontFace>();
        bold = std::make_unique<FontFace>();
        ASSERT_TRUE(regular->load(CONEDRIVE_FONT, error)) << error;
        ASSERT_TRUE(bold->load(CONEDRIVE_FONT_BOLD, error)) << error;
    }
    static void TearDownTestSuite() {
        regular.reset();
        bold.reset();
    }
    // The reference is to a block the cache keeps; use it before the next frame begins.
    static const engine::TextBlock& ask(TextLayoutCache& cache, const Ask& a) {
        return cache.lay_out(*a.face, a.text, a.size, a.align, a.box);
    }
};

// A second frame asking for the same text again costs no layout; any input changing does,
// and then gives what a fresh layout gives.
TEST_P(TextLayoutCacheTest, LaysOutAgainOnlyWhenAnInputChanges) {
    TextLayoutCache cache;
    Ask a = base();
    ask(cache, a);
    cache.next_frame();
    GetParam().apply(a);
    const engine::TextBlock& got = ask(cache, a);
    // Counts the first request too: 2 means the second one was laid out, 1 that it was reused.
    EXPECT_EQ(cache.layouts(), GetParam().lays_out_again ? 2u : 1u);
    const engine::TextBlock fresh = a.face->lay_out(a.text, a.size, a.align, a.box);
    EXPECT_EQ(got.lines, fresh.lines);
    ASSERT_EQ(got.glyphs.size(), fresh.glyphs.size());
    for (std::size_t i = 0; i < got.glyphs.size(); ++i) {
        EXPECT_EQ(got.glyphs[i].rect.min, fresh.glyphs[i].rect.min);
        EXPECT_EQ(got.glyphs[i].bitmap_min, fresh.glyphs[i].bitmap_min);
    }
}

// The row "moved" shifts the left edge alone, from 0 to 10, so it also makes the box narrower.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TextLayoutCacheTest,
    ::testing::Values(Change{"nothing", [](Ask&) {}, false},
                      Change{"text", [](Ask& a) { a.text = "Level 13"; }, true},
                      Change{"text_grows", [](Ask& a) { a.text += " of 80, a long way"; }, true},
                      Change{"face", [](Ask& a) { a.face = bold.get(); }, true},
                      Change{"size", [](Ask& a) { a.size = 41.0f; }, true},
                      Change{"align", [](Ask& a) { a.align = TextAlign::left; }, true},
                      Change{"moved", [](Ask& a) { a.box.min.x += 10; }, true},
                      Change{"narrowed", [](Ask& a) { a.box.max.x = 90; }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A text changing every frame takes up the storage of what was forgotten: what it gives is
// still what a fresh layout gives, nothing of a longer text before it left over.
TEST_F(TextLayoutCacheTest, ATextChangingEveryFrameReusesForgottenEntries) {
    TextLayoutCache cache;
    const char* texts[] = {"Level 12 of 80, a long way from home",
                           "Go",
                           "",
                           "Two lines\nhere and there",
                           "Go",
                           "PLAY"};
    Ask a = base();
    for (int frame = 0; frame < 12; ++frame) {
        cache.next_frame();
        a.text = texts[frame % std::size(texts)];
        // The right edge differs in each frame, 300 to 311, so no request matches an earlier one,
        // even when the text comes round again.
        a.box.max.x = 300.0f + static_cast<float>(frame);  // a pulsing button
        const engine::TextBlock& got = ask(cache, a);
        const engine::TextBlock fresh = a.face->lay_out(a.text, a.size, a.align, a.box);
        EXPECT_EQ(got.lines, fresh.lines) << a.text;
        EXPECT_EQ(got.font_size, fresh.font_size) << a.text;
        ASSERT_EQ(got.glyphs.size(), fresh.glyphs.size()) << a.text;
        for (std::size_t i = 0; i < got.glyphs.size(); ++i) {
            EXPECT_EQ(got.glyphs[i].rect.min, fresh.glyphs[i].rect.min) << a.text;
        }
        // At most this frame's entry and the one from the frame before.
        EXPECT_LE(cache.size(), 2u);
    }
}

TEST_F(TextLayoutCacheTest, ForgetsWhatAWholeFrameDidNotAskFor) {
    TextLayoutCache cache;
    Ask kept = base();
    Ask dropped = base();
    dropped.text = "Paused";
    ask(cache, kept);
    ask(cache, dropped);
    cache.next_frame();
    ask(cache, kept);
    EXPECT_EQ(cache.size(), 2u);
    // "Paused" was last asked for before the first next_frame, so it outlives that one and goes at
    // this one.
    cache.next_frame();
    EXPECT_EQ(cache.size(), 1u);
    ask(cache, kept);
    EXPECT_EQ(cache.layouts(), 2u);
}

}  // namespace
