/*
 * Runs the OpenAL backend in two ways: held to the null driver, where the factory must hand back
 * the plain silent base class, and through the driver that writes a wave file, where voices are
 * really started and stopped. The driver is picked by environment variables, which must be set
 * before the backend is made. The second run takes place in a child process that reports through
 * its exit code and a word on stderr.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "../../temp_dir.hpp"
#include "platform/audio/openal_backend.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/base/log.hpp"

namespace {

TEST(OpenAlBackend, WithOnlyTheNullDriverTheGameRunsSilentlyAfterOneInformationLine) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    engine::Log log;
    log.set_echo(false);
    auto backend = engine::make_openal_backend(log);
    ASSERT_NE(backend, nullptr);
    // typeid of the dereferenced pointer gives the dynamic type, so this passes only for the base
    // class itself; a dynamic_cast would accept a derived backend too.
    EXPECT_EQ(typeid(*backend), typeid(engine::AudioBackend));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::info);
    EXPECT_EQ(backend->start(engine::SoundBank::clip("crash"), 1.0f, 1.0f, false), 0);
}

// Voices, buffers and teardown on a real OpenAL device: its file-writing driver. OpenAL
// reads its driver list once per process, so this runs in a child process of its own.
int play_through_wave_writer() {
    engine::Log log;
    log.set_echo(false);
    auto backend = engine::make_openal_backend(log);
    if (typeid(*backend) == typeid(engine::AudioBackend)) {
        std::fprintf(stderr, "silent backend: %s\n", log.lines().at(0).text.c_str());
        return 1;
    }
    backend->set_master_volume(0.5f);
    const int idle = backend->start(engine::SoundBank::clip("engine_idle"), 0.8f, 1.0f, true);
    backend->update(idle, 0.8f, 2.5f);
    backend->update(idle, 0.8f, 0.0f);  // a stalled engine must not be an invalid pitch
    std::vector<int> voices;
    // Only voices[0] is checked later, so a start among these that finds no free voice and returns
    // 0 does not fail the run.
    for (int i = 0; i < 40; ++i) {
        voices.push_back(
            backend->start(engine::SoundBank::clip("button_click"), 1.0f, 1.0f, false));
    }
    const int unknown = backend->start(engine::AudioClip{"kazoo", 1.0f}, 1.0f, 1.0f, false);
    // A handle already stopped, and a number taken from no start call, must both be harmless to
    // stop.
    backend->stop(voices[0]);
    backend->stop(voices[0]);
    backend->stop(12345);
    const int reused = backend->start(engine::SoundBank::clip("crash"), 1.0f, 1.0f, false);
    // Its samples went to OpenAL on the first play; a second plays from OpenAL's copy.
    backend->stop(reused);
    const int again = backend->start(engine::SoundBank::clip("crash"), 1.0f, 1.0f, false);
    // Destroying the backend before the log is read lets the loop below also catch errors logged
    // during teardown.
    backend.reset();  // sources, buffers, context and device, in that order
    for (const auto& line : log.lines()) {
        if (line.level == engine::LogLevel::error) {
            std::fprintf(stderr, "error line: %s\n", line.text.c_str());
            return 1;
        }
    }
    if (idle == 0 || unknown != 0 || reused == 0 || again == 0 || voices[0] == 0) {
        std::fprintf(stderr, "voices: idle %d unknown %d reused %d again %d\n", idle, unknown,
                     reused, again);
        return 1;
    }
    std::fprintf(stderr, "played\n");
    return 0;
}

TEST(OpenAlBackendDeathTest, PlaysThroughARealDeviceAndTearsDownInOrder) {
    // The threadsafe style starts the test binary afresh and runs this test again up to
    // EXPECT_EXIT, so the child reads its own driver list. A bare fork would inherit whatever
    // OpenAL had already read for the test above.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path dir = unique_temp_dir("conedrive_openal_test");
    ASSERT_FALSE(dir.empty());
    std::ofstream(dir / "alsoft.conf") << "[wave]\nfile = " << (dir / "out.wav").string() << "\n";
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    const std::string saved = drivers ? drivers : "";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
    EXPECT_EXIT(std::exit(play_through_wave_writer()), ::testing::ExitedWithCode(0), "played");
    setenv("ALSOFT_DRIVERS", saved.c_str(), 1);
    unsetenv("ALSOFT_CONF");
    std::filesystem::remove_all(dir);
}

}  // namespace
