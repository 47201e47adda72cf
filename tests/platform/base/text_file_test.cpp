/*
 * Reads files that come from outside the program and checks that each gives either its text or a
 * one-line reason. Each row makes something at a path, or nothing, and names a part of the
 * expected error, null meaning success. A last test covers the helper that makes text fit to print
 * on one line.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/text_file.hpp"

namespace {

namespace fs = std::filesystem;

struct FileCase {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*make)(const fs::path&);
    const char* error;  // part of the error; nullptr: reads back as written
};

void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class OutsideFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(OutsideFile, IsReadOrRefusedWithOneLineAndNeverBlocks) {
    // The process id and the row's name keep test runs at the same time out of each other's
    // folders.
    const fs::path dir = fs::temp_directory_path() /
                         ("conedrive-text-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "file.txt";
    GetParam().make(file);
    std::string error;
    // Opening a FIFO for reading normally waits for a writer, and none exists here, so a reader
    // that did not guard against it would hang in this call. The limit is 2^20 bytes, and the
    // too_large row writes one more.
    const auto text = engine::read_text_file(file, error, 1u << 20);
    if (GetParam().error == nullptr) {
        ASSERT_TRUE(text.has_value()) << error;
        EXPECT_EQ(text->find("wait"), 0u);
    } else {
        EXPECT_FALSE(text.has_value());
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

// Bytes are counted from 0: "wait " fills 0 to 4, so the bad byte is number 5, and for a cut
// sequence it is the lead byte that is named. The overlong row spells a slash in two bytes, and
// the surrogate row encodes U+D800; UTF-8 forbids both.
INSTANTIATE_TEST_SUITE_P(
    Table, OutsideFile,
    ::testing::Values(
        FileCase{"plain",
                 [](const fs::path& p) { write(p, "wait 1\nh\xc3\xa9llo \xf0\x9f\x9a\x97\n"); },
                 nullptr},
        FileCase{"missing", [](const fs::path&) {}, "cannot be read: No such file"},
        FileCase{"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                 "not a regular file"},
        FileCase{"folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder"},
        FileCase{"too_large", [](const fs::path& p) { write(p, std::string((1u << 20) + 1, 'x')); },
                 "too large"},
        FileCase{"stray_byte", [](const fs::path& p) { write(p, "wait \xff"); },
                 "not UTF-8 text (byte 5)"},
        FileCase{"cut_sequence", [](const fs::path& p) { write(p, "wait \xc3"); },
                 "not UTF-8 text (byte 5)"},
        FileCase{"overlong", [](const fs::path& p) { write(p, "\xc0\xaf"); }, "not UTF-8"},
        FileCase{"surrogate", [](const fs::path& p) { write(p, "\xed\xa0\x80"); }, "not UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Printable, EscapesControlBytesAndCutsLongText) {
    EXPECT_EQ(engine::printable("a\nb\tc\x01"), "a\\nb\\tc\\x01");
    // 20 MiB go in, and only the first 200 characters and three dots may come out.
    const std::string cut = engine::printable(std::string(20u << 20, 'x'));
    EXPECT_EQ(cut, std::string(200, 'x') + "...");
}

}  // namespace
