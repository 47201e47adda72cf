/*
 * Checks how a line of a scenario is cut into tokens and how a token's text is read as a number.
 * The table tests pass the text of a row to static functions of ScenarioToken and compare the
 * result with the value in the same row. A line whose string is left open has no tokens to
 * compare, so a test of its own expects the exception there.
 */
#include "app/scenario_token.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenario_line_error.hpp"

// Found by GoogleTest next to the type, so a failure shows the words.
void PrintTo(const ScenarioToken& t, std::ostream* os) {
    *os << (t.quoted ? "\"" + t.text + "\"" : t.text);
}

namespace {

struct SplitCase {
    const char* name;
    const char* line;
    // The flag is given as true just for tokens that came from a string, so a quoted 7 and a bare
    // 7 in one line are told apart.
    std::vector<ScenarioToken> tokens;
};

class ScenarioTokenSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ScenarioTokenSplit, GivesTheWordsOfTheLine) {
    EXPECT_EQ(ScenarioToken::split(GetParam().line), GetParam().tokens);
}

// In the last row a quote inside a word stays part of the word, while a closing quote ends its
// token even with no space after it. In the escapes row the backslash before n is kept, so the
// token holds those two characters and no line break.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScenarioTokenSplit,
    ::testing::Values(
        SplitCase{"blank", " \t\r", {}}, SplitCase{"comment", "# frames 3", {}},
        SplitCase{"words",
                  "  call\tGamemng.onlevelclick  0\r",
                  {{"call"}, {"Gamemng.onlevelclick"}, {"0"}}},
        SplitCase{"trailing_comment", "frames 2 # two", {{"frames"}, {"2"}}},
        SplitCase{"hash_inside_a_word", "pref a#b 1", {{"pref"}, {"a#b"}, {"1"}}},
        SplitCase{"quoted",
                  "expect text X \"Level 1\"",
                  {{"expect"}, {"text"}, {"X"}, {"Level 1", true}}},
        SplitCase{"quoted_number", "call T.m \"7\" 7", {{"call"}, {"T.m"}, {"7", true}, {"7"}}},
        SplitCase{"empty_string", "expect events \"\"", {{"expect"}, {"events"}, {"", true}}},
        SplitCase{"hash_in_string", "\"a # b\"", {{"a # b", true}}},
        SplitCase{"escapes", R"("say \"hi\" \\ \n")", {{R"(say "hi" \ \n)", true}}},
        SplitCase{"adjacent_string", "x\"y\" \"a\"b", {{"x\"y\""}, {"a", true}, {"b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioTokenSplit, RefusesAStringLeftOpen) {
    // The second line ends in a backslash and a quote: that quote belongs to the text and closes
    // nothing. The third is an opening quote with nothing after it.
    for (const char* line : {"expect log \"never closed", "\"ends in an escape\\\"", "\""}) {
        try {
            ScenarioToken::split(line);
            // Reached when split returned without throwing; the failure is not fatal, so the
            // remaining lines are still tried.
            ADD_FAILURE() << line;
        } catch (const ScenarioLineError& e) {
            EXPECT_STREQ(e.what(), "a string is not closed") << line;
        }
    }
}

struct NumberCase {
    const char* text;
    // Empty means the text must be refused. The two readings can differ: 2.5 is no integer but is
    // a number.
    std::optional<long> integer;
    std::optional<double> number;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ScenarioTokenNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ScenarioTokenNumber, ReadsTheWholeTextOrNothing) {
    EXPECT_EQ(ScenarioToken::to_int(GetParam().text), GetParam().integer);
    EXPECT_EQ(ScenarioToken::to_number(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Texts, ScenarioTokenNumber,
                         ::testing::Values(NumberCase{"12", 12, 12.0}, NumberCase{"-3", -3, -3.0},
                                           NumberCase{"2.5", std::nullopt, 2.5},
                                           NumberCase{"", std::nullopt, std::nullopt},
                                           NumberCase{"4x", std::nullopt, std::nullopt},
                                           NumberCase{"inf", std::nullopt, std::nullopt},
                                           NumberCase{"nan", std::nullopt, std::nullopt}));

}  // namespace
