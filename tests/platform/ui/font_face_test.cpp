/*
 * Checks how a font face loads, breaks text into lines, places and paints glyphs, and how UTF-8 is
 * decoded. Laying out a text gives lines and glyphs, each glyph with a rectangle in the box and
 * one in the bitmap. A letter not painted at load gets its place in the rows below the bitmap when
 * it is first laid out, and its picture is then fetched with paint_placed. The fixture's tests
 * share one loaded face, so letters placed by one stay placed for the next; tests that fill the
 * rows or fail to load use a face of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/ui/font_face.hpp"
#include "platform/ui/text_label.hpp"

namespace {

using engine::TextAlign;
using engine::UiRect;

class FontFaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Loaded once for the suite. The result is only kept here; SetUp asserts it, so each test
        // fails with the font's path instead of using an unloaded face.
        face_ = new engine::FontFace();
        std::string error;
        loaded_ = face_->load(CONEDRIVE_FONT, error);
    }
    static void TearDownTestSuite() {
        delete face_;
        face_ = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test's body.
        ASSERT_TRUE(loaded_) << "the UI font " << CONEDRIVE_FONT << " is not installed";
    }
    // The slack widens the outer box on all four sides: with the default, a glyph from 99 to 901
    // still counts as inside a box from 100 to 900.
    static bool inside(const UiRect& outer, const UiRect& r, float slack = 1.0f) {
        return r.min.x >= outer.min.x - slack && r.max.x <= outer.max.x + slack &&
               r.min.y >= outer.min.y - slack && r.max.y <= outer.max.y + slack;
    }
    static inline engine::FontFace* face_ = nullptr;
    static inline bool loaded_ = false;
};

TEST_F(FontFaceTest, ALineThatFitsIsOneLineCentredInTheBox) {
    const UiRect box{{100.0f, 100.0f}, {900.0f, 200.0f}};
    const auto block = face_->lay_out("LEVEL 12", 60.0f, TextAlign::center, box);
    ASSERT_EQ(block.lines.size(), 1u);
    EXPECT_EQ(block.font_size, 60.0f);
    EXPECT_EQ(block.glyphs.size(), 7u);  // the space has no picture
    EXPECT_NEAR(block.bounds.center().x, box.center().x, 1.0f);
    EXPECT_NEAR(block.bounds.center().y, box.center().y, 1.0f);
    for (const auto& g : block.glyphs) EXPECT_TRUE(inside(box, g.rect));
}

TEST_F(FontFaceTest, LongTextWrapsAtSpacesInsideTheWidth) {
    const UiRect box{{0.0f, 0.0f}, {400.0f, 600.0f}};
    const auto block = face_->lay_out("Reach the green zone without touching a single cone", 40.0f,
                                      TextAlign::left, box);
    EXPECT_GE(block.lines.size(), 3u);
    // Measured at the size asked for, with half a pixel of leeway for rounding.
    for (const auto& line : block.lines) EXPECT_LE(face_->line_width(line, 40.0f), 400.5f);
    for (const auto& g : block.glyphs) EXPECT_TRUE(inside(box, g.rect));
    EXPECT_NEAR(block.bounds.min.x, 0.0f, 4.0f);  // left aligned
}

// Wrapped lines share the words evenly: no word is left alone under a long line, and the
// line count is what greedy breaking needs.
TEST_F(FontFaceTest, WrappedLinesAreEvenInLength) {
    struct Case {
        const char* text;
        float width;
        std::size_t lines;
    };
    const Case cases[] = {
        {"Hold the pedal to drive", 320.0f, 2},
        {"Reach the green zone without touching a single cone", 400.0f, 3},
        {"Steer on the left, gas and brake on the right", 500.0f, 2},
    };
    for (const Case& c : cases) {
        const UiRect box{{0.0f, 0.0f}, {c.width, 600.0f}};
        // The box is 600 high, so two or three lines at size 30 have no need to shrink, and
        // measuring them at 30 below is right.
        const auto block = face_->lay_out(c.text, 30.0f, TextAlign::center, box);
        ASSERT_EQ(block.lines.size(), c.lines) << c.text;
        float widest = 0.0f;
        // Starts at the box's width so that the first line measured replaces it, as 0 does for the
        // widest.
        float narrowest = c.width;
        for (const auto& line : block.lines) {
            const float w = face_->line_width(line, 30.0f);
            widest = std::max(widest, w);
            narrowest = std::min(narrowest, w);
        }
        EXPECT_LE(widest, c.width + 0.5f) << c.text;
        // With a widest line of 300 the narrowest must reach 150, which a short word left alone
        // would not.
        EXPECT_GE(narrowest, 0.5f * widest) << c.text;
    }
}

TEST_F(FontFaceTest, TextTooBigForItsBoxShrinksButNotBelowHalf) {
    const UiRect small{{0.0f, 0.0f}, {200.0f, 50.0f}};
    const auto fitted = face_->lay_out("Skip level", 60.0f, TextAlign::center, small);
    EXPECT_LT(fitted.font_size, 60.0f);
    EXPECT_GE(fitted.font_size, 30.0f);
    EXPECT_LE(face_->line_width("Skip level", fitted.font_size), 200.5f);
    // Far too small for ten letters even at half size, so the size stops at its floor and the text
    // spills out of the box.
    const UiRect tiny{{0.0f, 0.0f}, {20.0f, 10.0f}};
    EXPECT_EQ(face_->lay_out("Impossible", 60.0f, TextAlign::center, tiny).font_size, 30.0f);
    // The smallest readable size stops the shrinking sooner; it never makes a text grow.
    EXPECT_EQ(face_->lay_out("Impossible", 60.0f, TextAlign::center, tiny, 45.0f).font_size, 45.0f);
    // The floor is the larger of half the size and the given minimum, but not above the size asked
    // for: 60 with a minimum of 45 stops at 45, while 40 stays at 40.
    EXPECT_EQ(face_->lay_out("Impossible", 40.0f, TextAlign::center, tiny, 45.0f).font_size, 40.0f);
}

// A label is drawn at its size under the canvas's scale, but never under the smallest
// readable size: the car names that fell to about 6 pixels in a 480x320 window.
TEST(TextLabelSize, NoTextIsDrawnTooSmallToRead) {
    EXPECT_FLOAT_EQ(engine::TextLabel::drawn_size(44.0f, 0.5f), 22.0f);
    // 26 at a scale of 0.25 would be 6.5, so the minimum takes over; 44 at 0.5 is 22 and is kept.
    EXPECT_FLOAT_EQ(engine::TextLabel::drawn_size(26.0f, 0.25f), engine::TextLabel::min_pixels);
}

TEST_F(FontFaceTest, RightAlignedLinesEndAtTheRightEdge) {
    const UiRect box{{0.0f, 0.0f}, {600.0f, 100.0f}};
    const auto block = face_->lay_out("100", 50.0f, TextAlign::right, box);
    EXPECT_NEAR(block.bounds.max.x, 600.0f, 0.5f);
}

TEST_F(FontFaceTest, NewlinesBreakAndEmptyTextDrawsNothing) {
    const UiRect box{{0.0f, 0.0f}, {800.0f, 400.0f}};
    // Both parts would fit on one line of this box, so the second line comes from the newline
    // alone.
    EXPECT_EQ(
        face_->lay_out("Well done!\nLevel complete", 40.0f, TextAlign::center, box).lines.size(),
        2u);
    EXPECT_TRUE(face_->lay_out("", 40.0f, TextAlign::center, box).glyphs.empty());
}

// Encodes code points below 0x10000 in one to three bytes, which covers the texts here; callers
// must not pass higher ones.
std::string utf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Five high bits, then six low ones: U+00E9 gives 0xc0 | 3 = 0xc3 and 0x80 | 0x29 =
            // 0xa9.
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            // Four bits, then six and six: U+2026 becomes e2 80 a6.
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// So wide that no text here wraps or shrinks for its width, which lets the tests match glyphs to
// characters one for one.
const UiRect wide{{0.0f, 0.0f}, {1e6f, 100.0f}};

// Compares the places in the bitmap, not on the screen, so one character laid out at two positions
// or sizes still counts as the same picture.
bool same_picture(const engine::PlacedGlyph& a, const engine::PlacedGlyph& b) {
    return a.bitmap_min == b.bitmap_min && a.bitmap_max == b.bitmap_max;
}

// The bitmap keeps only the rows that hold glyphs; none may be cut off, and each keeps a
// clear row under it so filtering blends in nothing.
TEST_F(FontFaceTest, TheBitmapKeepsEveryGlyphWhole) {
    const engine::FontFace::Bitmap& bitmap = face_->bitmap();
    ASSERT_EQ(bitmap.alpha.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
    EXPECT_LT(bitmap.height, engine::FontFace::bitmap_size) << "the empty rows are dropped";
    // Every character the face paints as it loads: ASCII, dashes, the bullet and the ellipsis.
    std::u32string all;
    // Starts after the space, which would add no glyph: 94 ASCII characters and four others, 98 in
    // all.
    for (char32_t c = 33; c < 127; ++c) all += c;
    all += U"\u2013\u2014\u2022\u2026";
    const engine::TextBlock block = face_->lay_out(utf8(all), 40.0f, TextAlign::left, wide);
    ASSERT_EQ(block.glyphs.size(), all.size());
    float bottom = 0.0f;
    for (const engine::PlacedGlyph& g : block.glyphs) bottom = std::max(bottom, g.bitmap_max.y);
    // Together with the next check this leaves at least one row under the lowest glyph, and fewer
    // than eight.
    EXPECT_LE(bottom + 1.0f, static_cast<float>(bitmap.height));
    EXPECT_GT(bottom + 8.0f, static_cast<float>(bitmap.height)) << "no more rows than that";
    // These characters were painted by load, so laying them out must leave nothing waiting.
    EXPECT_EQ(face_->unpainted(), 0u);
}

// Letters beyond ASCII draw as themselves, each painted once, in the rows kept under the
// bitmap; a character the font lacks is '?'.
TEST_F(FontFaceTest, GreekCyrillicAndLatinLettersDrawThemselves) {
    // What a missing character falls back to; a letter that shares this picture was not found or
    // found no room.
    const engine::PlacedGlyph question =
        face_->lay_out("?", 40.0f, TextAlign::left, wide).glyphs[0];
    for (const std::u32string_view text :
         {std::u32string_view(U"\u039a\u03b1\u03bb\u03ae\u03c4\u03cd\u03c7\u03b7"),
          std::u32string_view(U"\u0423\u0434\u0430\u0447\u0438\u0401\u0451"),
          std::u32string_view(U"\u00e9\u00df\u0142\u0151\u1ebd")}) {
        const auto block = face_->lay_out(utf8(text), 40.0f, TextAlign::left, wide);
        ASSERT_EQ(block.glyphs.size(), text.size());
        for (const engine::PlacedGlyph& g : block.glyphs) {
            EXPECT_FALSE(same_picture(g, question)) << utf8(text);
            // Letters added later lie between the loaded bitmap's height and the face's full row
            // count, so they do not touch the pictures already there.
            EXPECT_GE(g.bitmap_min.y, static_cast<float>(face_->bitmap().height));
            EXPECT_LE(g.bitmap_max.y, static_cast<float>(face_->rows()));
        }
    }
    // Hands over the pictures of the letters placed so far and leaves none waiting, which the
    // unpainted count below relies on.
    const auto painted = face_->paint_placed();
    EXPECT_FALSE(painted.empty());
    for (const auto& p : painted) {
        ASSERT_EQ(p.alpha.size(), static_cast<std::size_t>(p.width) * p.height);
        EXPECT_GT(*std::max_element(p.alpha.begin(), p.alpha.end()), 200) << "a glyph has ink";
    }
    // Placed again, nothing new is painted.
    face_->lay_out(utf8(U"\u0423\u0434\u0430\u0447\u0438"), 60.0f, TextAlign::left, wide);
    // The five letters were already placed at size 40; size 60 uses the same pictures, so nothing
    // waits.
    EXPECT_EQ(face_->unpainted(), 0u);
    const auto cjk = face_->lay_out(utf8(U"\u4e00"), 40.0f, TextAlign::left, wide);
    ASSERT_EQ(cjk.glyphs.size(), 1u);
    EXPECT_TRUE(same_picture(cjk.glyphs[0], question));
}

TEST_F(FontFaceTest, KernedPairsAreNarrowerThanTheirLettersApart) {
    for (const char* pair : {"AV", "To", "LT"}) {
        const std::string text(pair);
        // The letters measured singly have no neighbour to kern with. The pair must be more than
        // one pixel narrower than their sum, so a rounding difference cannot pass for kerning.
        EXPECT_LT(face_->line_width(text, 50.0f), face_->line_width(text.substr(0, 1), 50.0f) +
                                                      face_->line_width(text.substr(1), 50.0f) -
                                                      1.0f)
            << pair;
    }
    // The laid-out block is as wide as the kerned line.
    const auto block = face_->lay_out("AVAV", 50.0f, TextAlign::left, wide);
    EXPECT_NEAR(block.bounds.size().x, face_->line_width("AVAV", 50.0f), 0.01f);
    // Two H's are not kerned, so their widths simply add up.
    EXPECT_FLOAT_EQ(face_->line_width("HH", 50.0f), 2.0f * face_->line_width("H", 50.0f));
}

// More new letters than the kept rows hold: those that do not fit show as '?', and none
// overlaps another or leaves the face's rows.
TEST(FontFace, LettersBeyondTheKeptRowsShowAsQuestionMarks) {
    // A face of its own: filling the rows of the shared one would turn new letters in other tests
    // into '?'.
    engine::FontFace face;
    std::string error;
    ASSERT_TRUE(face.load(CONEDRIVE_FONT, error)) << error;
    std::u32string many;
    // 336 code points here and 256 in the next loop, each used once, so two glyphs other than '?'
    // may not share a picture.
    for (char32_t c = 0x100; c < 0x250; ++c) many += c;
    for (char32_t c = 0x400; c < 0x500; ++c) many += c;
    const auto block = face.lay_out(utf8(many), 40.0f, TextAlign::left, wide);
    const engine::PlacedGlyph question = face.lay_out("?", 40.0f, TextAlign::left, wide).glyphs[0];
    std::vector<engine::PlacedGlyph> distinct;
    std::size_t questions = 0;
    for (const engine::PlacedGlyph& g : block.glyphs) {
        if (same_picture(g, question)) {
            ++questions;
            continue;
        }
        EXPECT_GE(g.bitmap_min.x, 0.0f);
        EXPECT_LE(g.bitmap_max.x, static_cast<float>(engine::FontFace::bitmap_size));
        EXPECT_LE(g.bitmap_max.y, static_cast<float>(face.rows()));
        for (const engine::PlacedGlyph& o : distinct) {
            // Two rectangles are apart when one ends at or before the start of the other, across
            // or down. Edges may touch: one ending at 10 and one starting at 10 share no texel.
            const bool apart = g.bitmap_max.x <= o.bitmap_min.x ||
                               o.bitmap_max.x <= g.bitmap_min.x ||
                               g.bitmap_max.y <= o.bitmap_min.y || o.bitmap_max.y <= g.bitmap_min.y;
            // Fatal, so the first overlap ends the test instead of repeating for every later pair.
            ASSERT_TRUE(apart) << "two glyphs share texels";
        }
        distinct.push_back(g);
    }
    EXPECT_GT(distinct.size(), 60u);
    EXPECT_GT(questions, 0u);
    // One picture for each letter that found room; '?' was painted by load and adds none.
    EXPECT_EQ(face.paint_placed().size(), distinct.size());
}

TEST(FontFace, AMissingFileIsAnErrorNamingIt) {
    engine::FontFace face;
    std::string error;
    EXPECT_FALSE(face.load("/nonexistent/Font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos);
    EXPECT_FALSE(face.loaded());
    // The stream that writes this file is destroyed within its own statement, so the text is
    // flushed and the file closed before load opens it.
    const auto not_a_font = std::filesystem::path(::testing::TempDir()) / "not_a_font.ttf";
    { std::ofstream(not_a_font) << "hello"; }
    EXPECT_FALSE(face.load(not_a_font.string(), error));
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
    // A folder has no size to read in one go.
    EXPECT_FALSE(face.load(::testing::TempDir(), error));
    EXPECT_NE(error.find("cannot open the font file"), std::string::npos);
    // Unloaded, it lays out nothing rather than failing.
    EXPECT_TRUE(face.lay_out("x", 10.0f, TextAlign::left, {{0, 0}, {10, 10}}).glyphs.empty());
}

struct Utf8Case {
    const char* text;
    // What decoding must give, in order; a broken sequence stands as one U+FFFD.
    std::vector<std::uint32_t> codepoints;
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

// Whole sequences of one to four bytes come first, then broken ones: a byte that cannot start a
// character, a lead byte at the end of the text, and a three-byte sequence cut short by an 'x'. In
// the last, the two bytes read make one U+FFFD and the 'x' is still read as itself.
INSTANTIATE_TEST_SUITE_P(Table, Utf8Decoding,
                         ::testing::Values(Utf8Case{"Ab", {'A', 'b'}},
                                           Utf8Case{"\xc3\xa9t\xc3\xa9", {0xe9, 't', 0xe9}},
                                           Utf8Case{"\xe2\x80\xa6", {0x2026}},
                                           Utf8Case{"\xf0\x9f\x9a\x97", {0x1f697}},
                                           Utf8Case{"\xff", {0xfffd}}, Utf8Case{"\xc3", {0xfffd}},
                                           Utf8Case{"\xe2\x80x", {0xfffd, 'x'}}));

TEST_P(Utf8Decoding, ReadsEachCharacterOnceAndNeverPastTheEnd) {
    const std::string_view text = GetParam().text;
    std::vector<std::uint32_t> out;
    // The loop has no step of its own: next_codepoint moves i past what it read, and must do so
    // even for a bad byte or the loop would not end.
    for (std::size_t i = 0; i < text.size();) out.push_back(engine::next_codepoint(text, i));
    EXPECT_EQ(out, GetParam().codepoints);
}

}  // namespace
