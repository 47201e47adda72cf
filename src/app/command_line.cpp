/*
 * Turns the program's arguments into a CommandLine, or into one line saying what is wrong with
 * them. A single pass reads each flag and its value, a repeated flag's last value winning, and
 * stops at the first bad one. The checks on combinations run only after that pass, so the order of
 * the flags doesn't matter to them. Every failure sets error and returns nothing, so a half-filled
 * result never reaches the caller.
 */
#include "app/command_line.hpp"

#include <charconv>

namespace {

// Past this a framebuffer may not be had from the driver; a screenshot that size is a typo.
constexpr int largest_side = 8192;

// from_chars takes no leading space or plus sign and reports overflow, and end == last refuses
// trailing text: "720" passes, while "720px", "8193" and an empty side do not. side may be
// overwritten even when the answer is false.
bool parse_side(const char* first, const char* last, int& side) {
    auto [end, ec] = std::from_chars(first, last, side);
    return ec == std::errc() && end == last && side > 0 && side <= largest_side;
}

// Splits at the first x: "1280x720" gives "1280" and "720", while "1x2x3" fails on "2x3". width
// may already be set when height fails, so a caller must drop both on false.
bool parse_size(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* s = text.data();
    return parse_side(s, s + x, width) && parse_side(s + x + 1, s + text.size(), height);
}

}  // namespace

// args must leave out the program's name, since element 0 is read as an option like the rest.
std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine cl;
    bool size_given = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the flag's value, whatever it looks like, and moves i onto it
        // so that the loop's own step lands on the following flag. With "--seed 7 --verbose", i
        // goes from 0 to 1 here and to 2 in the loop.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--script") {
            const std::string* v = value("--script");
            if (!v) return std::nullopt;
            cl.script = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            cl.screenshot = *v;
        } else if (a == "--size") {
            const std::string* v = value("--size");
            if (!v) return std::nullopt;
            if (!parse_size(*v, cl.width, cl.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, 1 to " +
                        std::to_string(largest_side) + " each, got \"" + *v + "\"";
                return std::nullopt;
            }
            size_given = true;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            // An empty data_dir in the result stands for the platform's own path, so an empty
            // value is refused rather than quietly meaning that.
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            cl.data_dir = *v;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return std::nullopt;
            // Being unsigned, the seed takes no minus sign: "-1" fails to parse instead of
            // wrapping round, and a number past 64 bits is refused as out of range.
            std::uint64_t seed = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || end != v->data() + v->size()) {
                error = "--seed needs a whole number, got \"" + *v + "\"";
                return std::nullopt;
            }
            cl.seed = seed;
            cl.seed_given = true;
        } else if (a == "--validate-levels") {
            cl.validate_levels = true;
        } else if (a == "--soak-levels") {
            cl.soak_levels = true;
        } else if (a == "--record" || a == "--replay") {
            // a stays bound to the flag itself after value moves i on, so the test below still
            // picks the right field.
            const std::string* v = value(a.c_str());
            if (!v) return std::nullopt;
            (a == "--record" ? cl.record : cl.replay) = *v;
        } else if (a == "--report-writes") {
            cl.report_writes = true;
        } else if (a == "--report") {
            const std::string* v = value("--report");
            if (!v) return std::nullopt;
            cl.report = *v;
        } else if (a == "--jobs") {
            const std::string* v = value("--jobs");
            if (!v) return std::nullopt;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), cl.jobs);
            // Refusing 0 leaves jobs == 0 in the result to mean that the flag was not given.
            if (ec != std::errc() || end != v->data() + v->size() || cl.jobs < 1) {
                error = "--jobs needs a count of 1 or more, got \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--car") {
            const std::string* v = value("--car");
            if (!v) return std::nullopt;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), cl.car);
            if (ec != std::errc() || end != v->data() + v->size() || cl.car < 0 || cl.car > 2) {
                error = "--car needs a car of 0 to 2, got \"" + *v + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return std::nullopt;
        }
    }
    const bool checking = cl.validate_levels || cl.soak_levels;
    // Handled ahead of the other checks and returned from here, since a replay turns headless on
    // without a script, which the --headless check below would refuse.
    if (!cl.replay.empty()) {
        if (!cl.script.empty() || !cl.screenshot.empty() || !cl.record.empty() ||
            !cl.data_dir.empty() || checking) {
            error = "--replay plays a recording on its own, in a fresh data folder";
            return std::nullopt;
        }
        cl.headless = true;
        return cl;
    }
    // True for a script that is to run in the window, which can't be recorded: "--script a
    // --record b" is refused, while adding --headless or dropping --script lets it through.
    const bool window_script = !cl.script.empty() && !cl.headless && cl.screenshot.empty();
    if (!cl.record.empty() && (!cl.screenshot.empty() || checking || window_script)) {
        error = "--record records play in the window or a --headless --script run";
        return std::nullopt;
    }
    if (cl.headless && !checking && cl.script.empty() && cl.screenshot.empty()) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    // width and height start at 1280 and 720, so only size_given can tell "--size 1280x720" from
    // no --size at all.
    if (size_given && cl.screenshot.empty()) {
        error = "--size is the size of a screenshot: it needs --screenshot OUT.png";
        return std::nullopt;
    }
    return cl;
}

// The default size and the range of cars are written out by hand here, so they need changing along
// with CommandLine and the --car check.
std::string usage_text() {
    return "Usage: conedrive [options]\n"
           "  (no options)              play in a window\n"
           "  --headless --script FILE  run a scenario without a window; exit 0 when all\n"
           "                            its expectations hold\n"
           "  --screenshot OUT.png      run (the script, if any), draw one frame, save it\n"
           "  --size WxH                the screenshot's size in pixels (1280x720)\n"
           "  --script FILE             the scenario to run before the screenshot; alone, it\n"
           "                            runs in the window (its frames as fast as they come),\n"
           "                            prints its tally, and the game plays on from there\n"
           "  --data-dir DIR            keep the player's data in DIR\n"
           "  --seed N                  seed all randomness with N\n"
           "  --validate-levels         drive every level with the autopilot and check it\n"
           "  --report FILE             with it: write the difficulty table to FILE\n"
           "  --jobs N                  with it: drive N levels side by side\n"
           "  --car N                   with it: drive car N (0 Saloon, 1 Hatchback, 2 Coupe)\n"
           "  --soak-levels             drive all levels in turn in one launch\n"
           "  --record FILE             write the run's inputs to FILE (in the window or\n"
           "                            beside --headless --script)\n"
           "  --replay FILE             play a recording back headless; the last line is\n"
           "                            the hash of its end state\n"
           "  --verbose                 show the game's diagnostic lines on the console\n"
           "  --report-writes           print each store write on stdout as it starts and\n"
           "                            once it is on disk (for tools/killtest.sh)\n"
           "  --help, --version\n";
}
