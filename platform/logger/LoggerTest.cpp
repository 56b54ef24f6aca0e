/*
 * Tests logging in two ways. Sources, long lines, threads and levels are checked in this process
 * through a LogCapture, which sees lines whatever the environment says. Handling of the settings
 * is checked in child processes by what they print on stderr, because a process reads its settings
 * only once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "Logger.h"

TEST(Logger, CopiesCarryTheSourceAndAppendExtendsOnlyTheCopy) {
    LogCapture capture;
    Logger provider("VRKBaseServer");
    Logger cls = provider;
    cls.appendLogSource(":VRK_ComputerSystem");
    provider.info("start %d", 1);
    cls.error("failed: %s", "x");
    // A snapshot: the references below stay valid whatever is logged afterwards.
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].source, "VRKBaseServer");
    EXPECT_EQ(lines[0].text, "start 1");
    EXPECT_EQ(lines[0].level, Logger::Level::Info);
    EXPECT_EQ(lines[1].source, "VRKBaseServer:VRK_ComputerSystem");
    EXPECT_EQ(lines[1].text, "failed: x");
    EXPECT_EQ(lines[1].level, Logger::Level::Error);
}

TEST(Logger, LongLinesAreNotCut) {
    LogCapture capture;
    std::string big(10000, 'a');
    Logger("t").warn("%s|", big.c_str());
    ASSERT_EQ(capture.lines().size(), 1u);
    // 10000 letters and the closing bar make 10001; a buffer of fixed size would lose the end.
    EXPECT_EQ(capture.lines()[0].text.size(), big.size() + 1);
}

TEST(Logger, ManyThreadsEachLineWhole) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            Logger log("thread" + std::to_string(t));
            for (int i = 0; i < 200; ++i) log.info("line %d of %d", i, t);
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(capture.lines().size(), 1600u);
    EXPECT_EQ(capture.countFromSource("thread3"), 200u);
    EXPECT_EQ(capture.count("line 199 of"), 8u);
}

// A line no destination takes is not even formatted; a capture takes every
// level for as long as it lives.
TEST(Logger, LevelsNoDestinationTakesAreSkipped) {
    // The expected answers follow the environment of the test run, so the test holds under any
    // setting. "none" overrides the level.
    const char* dest = std::getenv("VRK_LOG");
    const char* level = std::getenv("VRK_LOG_LEVEL");
    bool none = dest && std::string(dest) == "none";
    bool info = level && std::string(level) == "info";
    bool errorOnly = level && std::string(level) == "error";
    EXPECT_EQ(Logger::takes(Logger::Level::Info), !none && info);
    EXPECT_EQ(Logger::takes(Logger::Level::Warn), !none && !errorOnly);
    EXPECT_EQ(Logger::takes(Logger::Level::Error), !none);
    {
        LogCapture capture;
        EXPECT_TRUE(Logger::takes(Logger::Level::Info));
        Logger("t").info("%d", 7);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.lines()[0].text, "7");
    }
    // With the capture gone, the answer must fall back to what the settings alone give.
    EXPECT_EQ(Logger::takes(Logger::Level::Info), !none && info);
}

// A setting the logger cannot follow is told in one line on stderr, and
// the default taken: the next line goes to stderr at the default level.
TEST(LoggerDeathTest, ASettingItCannotFollowIsToldInOneLine) {
    // The threadsafe style runs the test program anew for each child. A plain fork would inherit a
    // sink that may already be configured, and the setenv() calls would come too late.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* log;
        const char* level;
        std::string told;
    } cases[] = {
        {"file:/nonexistent-dir/x.log", "warn",
         "VRK_LOG=file:/nonexistent-dir/x.log: cannot open /nonexistent-dir/x.log (No such file or directory); logging to stderr"},
        {"stdout", "", "VRK_LOG=stdout is none of stderr, syslog, none, file:PATH; logging to stderr"},
        {"stderr", "debug", "VRK_LOG_LEVEL=debug is none of info, warn, error; logging warn and error"},
    };
    // Escapes regex characters so the message matches literally: "x.log" becomes "x\.log", and the
    // brackets around the system's error text do not form a group.
    auto pattern = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            if (std::string("\\.^$|()[]{}*+?").find(c) != std::string::npos) out += '\\';
            out += c;
        }
        return out;
    };
    for (const Case& c : cases) {
        // The child logs one line below the default level and one at it. The pattern is anchored
        // at both ends and allows exactly two lines, the warning and "taken", so a repeated
        // warning or a printed "not taken" fails the test.
        EXPECT_EXIT(
            {
                ::setenv("VRK_LOG", c.log, 1);
                ::setenv("VRK_LOG_LEVEL", c.level, 1);
                Logger("t").info("not taken");
                Logger("t").warn("taken");
                std::exit(0);
            },
            ::testing::ExitedWithCode(0),
            "^[^\n]* WARN Logger: " + pattern(c.told) + "\n[^\n]* WARN t: taken\n$")
            << c.log;
    }
    // Settings it follows give no such line.
    EXPECT_EXIT(
        {
            ::setenv("VRK_LOG", "stderr", 1);
            ::setenv("VRK_LOG_LEVEL", "error", 1);
            Logger("t").warn("not taken");
            Logger("t").error("taken");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^[^\n]* ERROR t: taken\n$");
}
