// Writers of one data store in several processes and threads at once, and a
// writer killed at any moment: the file is never empty or partial, and every
// write reported as done is in it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "DataStore.h"
#include "DataStoreTxt.h"
#include "TempRoot.h"

using VRK::DataStore;

namespace {

const char kStoreFile[] = "/etc/cim/VRKTest.txt";

std::unique_ptr<DataStore> openStore() { return std::unique_ptr<DataStore>(VRK::makeDataStore("VRKTest")); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empty when `text` is a whole store: every line an entry ending in CR LF,
// with a value 0 or 1, and at least `minEntries` of them.
std::string wholeStoreProblem(const std::string& text, std::size_t minEntries) {
    std::size_t entries = 0;
    for (const VRK::DataStoreTxt::Line& line : VRK::DataStoreTxt::splitLines(text)) {
        if (!line.entry || line.raw.size() < 2 || line.raw.compare(line.raw.size() - 2, 2, "\r\n") != 0 ||
            (line.value != "0" && line.value != "1"))
            return "bad line \"" + line.raw + "\"";
        ++entries;
    }
    if (entries < minEntries)
        return std::to_string(entries) + " entries, " + std::to_string(minEntries) + " expected";
    return "";
}

// Several threads, each with keys of its own, writing through two store
// objects; the answer lists the last value each key was stored with.
std::string writeFromThreads(const std::string& prefix, int threads, int rounds) {
    auto first = openStore();
    auto second = openStore();
    std::vector<std::string> results(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            DataStore& store = t % 2 ? *second : *first;
            std::string& out = results[static_cast<std::size_t>(t)];
            for (int key = 0; key < 3; ++key) {
                const std::string name = prefix + "t" + std::to_string(t) + "k" + std::to_string(key);
                int last = -1;
                for (int r = 0; r < rounds; ++r) {
                    const bool value = (r + key) % 2 == 0;
                    if (store.storeBool(name, value))
                        last = value;
                    else
                        out += "failed " + name + "\n";
                }
                if (last >= 0) out += name + "=" + std::to_string(last) + "\n";
            }
        });
    for (auto& w : workers) w.join();
    std::string all;
    for (const std::string& r : results) all += r;
    return all;
}

}  // namespace

TEST(DataStoreThreads, WritersInTwoProcessesAndManyThreadsLoseNothing) {
    TempRoot root;
    root.makeParent(kStoreFile);
    root.write(kStoreFile, "seed 1\r\n");
    constexpr int threads = 6, rounds = 8;

    // Two writer processes, started before this process has threads of its own.
    std::vector<vrktest::Child> started;
    for (int c = 0; c < 2; ++c)
        started.push_back(
            vrktest::startChild([c] { return writeFromThreads("p" + std::to_string(c), threads, rounds); }));
    std::atomic<bool> stop{false};
    std::string readerProblem;
    std::thread reader([&] {
        while (!stop.load() && readerProblem.empty())
            readerProblem = wholeStoreProblem(readFile(root.at(kStoreFile)), 1);
    });
    const std::string here = writeFromThreads("self", threads, rounds);
    std::vector<vrktest::ChildResult> children;
    for (const vrktest::Child& child : started) children.push_back(vrktest::finishChild(child));
    stop = true;
    reader.join();
    EXPECT_EQ(readerProblem, "");

    std::map<std::string, std::string> expected{{"seed", "1"}};
    for (const std::string& report : {children[0].text, children[1].text, here}) {
        std::istringstream lines(report);
        std::string line;
        while (std::getline(lines, line)) {
            ASSERT_EQ(line.find("failed"), std::string::npos) << line;
            expected[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
        }
    }
    for (const vrktest::ChildResult& child : children) EXPECT_TRUE(child.exited);
    ASSERT_EQ(expected.size(), 1u + 3u * 3u * threads);

    const std::string text = root.read(kStoreFile);
    EXPECT_EQ(wholeStoreProblem(text, expected.size()), "");
    std::map<std::string, std::string> stored;
    for (const VRK::DataStoreTxt::Line& line : VRK::DataStoreTxt::splitLines(text))
        EXPECT_TRUE(stored.emplace(line.keyText, line.value).second) << "twice: " << line.keyText;
    EXPECT_EQ(stored, expected);
}

TEST(DataStoreThreads, WriterKilledAtAnyMomentLeavesAWholeStore) {
    TempRoot root;
    root.makeParent(kStoreFile);
    std::string seed;
    for (int i = 0; i < 20; ++i) seed += "key" + std::to_string(i) + " 1\r\n";
    root.write(kStoreFile, seed);
    for (int round = 0; round < 25; ++round) {
        std::fflush(nullptr);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto store = openStore();
            for (unsigned i = 0;; ++i) store->storeBool("key" + std::to_string(i % 20), i % 3 != 0);
        }
        // Let it write for a moment that differs from round to round.
        struct timespec pause {
            0, 200000L + 150000L * round
        };
        nanosleep(&pause, nullptr);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_EQ(wholeStoreProblem(root.read(kStoreFile), 20), "") << "round " << round;
    }
    // The killed writers' locks went with them, and the next writer clears
    // the copies they left.
    auto store = openStore();
    EXPECT_TRUE(store->storeBool("after", true));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root.at("/etc/cim")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"VRKTest.txt", "VRKTest.txt.lock"}));
}
