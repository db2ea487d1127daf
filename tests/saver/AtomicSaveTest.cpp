#include <gtest/gtest.h>

#ifndef __EMSCRIPTEN__
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

#include <random>

#include "GameSaverRuntime/JsonRecordReader.h"
#include "tests/saver/TestRecords.h"
#include "tests/support/SaverFixture.h"

namespace SaverTest {
namespace {

using AtomicSaveTest = SaverFixture<TestSaver>;

// A child process saves records of changing length in a loop and is killed at a random moment;
// whatever moment that was, the save file must hold one whole record.
TEST_F(AtomicSaveTest, ASaverKilledMidWriteLeavesAWholeFile) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser build has no processes to kill";
#else
    TestSaver::Save();
    std::mt19937 random(1234);
    std::uniform_int_distribution<long> killDelayMicroseconds(0, 3000);
    for (int round = 0; round < 150; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                TestSave& save = TestSaver::Save();
                save.score = i;
                // Long and short records alternate, so a torn write could not pass for a whole one.
                save.history.assign(static_cast<std::size_t>((i % 2) ? 5000 : 3), i);
                TestSaver::SaveChanged();
            }
        }
        const long delay = killDelayMicroseconds(random);
        const timespec pause{0, delay * 1000};
        nanosleep(&pause, nullptr);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::string text = ReadUnscrambled(saveFile());
        TestSave loaded;
        ASSERT_TRUE(Quillfen::GameSaver::JsonRecordReader::Read(text, loaded))
            << "round " << round << ": " << text.size() << " bytes: " << text.substr(0, 60);
        ASSERT_TRUE(loaded.history.size() == 3 || loaded.history.size() == 5000 || loaded.history.empty());
    }
#endif
}

}  // namespace
}  // namespace SaverTest
