#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "BuiltinServers.h"
#include "DocumentsAhead.h"
#include "LogCapture.h"
#include "SimState.h"
#include "SystemInfo.h"
#include "SystemPaths.h"
#include "TempServer.h"

namespace {

class SimStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vrk-sim-XXXXXX";
        dir_ = mkdtemp(tmpl);
        mkdir((dir_ + "/sim").c_str(), 0755);
        VRK::sys::setRoot(dir_);
        vrksim::clearFaults();
        vrksim::clearCalls();
    }
    void TearDown() override {
        VRK::sys::setRoot("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string dir_;
};

// Rewrites `path` in place (truncated, then `text`) from a child process.
bool rewrittenByAnotherProcess(const std::string& path, const char* text) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {  // only system calls between fork and exit
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
        _exit(fd >= 0 && ::write(fd, text, std::strlen(text)) == static_cast<ssize_t>(std::strlen(text)) ? 0
                                                                                                         : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST_F(SimStateTest, KeysReachIntoInterfaceDocumentsAndPersist) {
    EXPECT_FALSE(vrksim::get("bmc.romvars.ZKHVM3").has_value());
    vrksim::set("bmc.romvars.ZKHVM3", "0x07");
    vrksim::set("fans.list", vrksim::json::array({{{"status", "ok"}}, {{"status", "ok"}}}));
    vrksim::set("fans.list.1.status", vrksim::parseValue("failed"));
    EXPECT_EQ(vrksim::get("bmc.romvars.ZKHVM3")->get<std::string>(), "0x07");
    EXPECT_EQ(vrksim::get("fans.list.1.status")->get<std::string>(), "failed");
    EXPECT_EQ(vrksim::load("fans")["list"][0]["status"], "ok");
    EXPECT_THROW(vrksim::set("fans.list.7.status", "x"), std::out_of_range);
    EXPECT_EQ(vrksim::parseValue("42").get<int>(), 42);
}

TEST_F(SimStateTest, ChangesByAnotherWriterAreSeen) {
    vrksim::set("mp.present", true);
    EXPECT_TRUE(vrksim::get("mp.present")->get<bool>());
    std::ofstream(dir_ + "/sim/mp.json") << "{\"present\": false, \"extra\": 1}";
    EXPECT_FALSE(vrksim::get("mp.present")->get<bool>());
    std::ofstream(dir_ + "/sim/mp.json") << "{broken";
    EXPECT_THROW(vrksim::get("mp.present", true), std::runtime_error);
}

// However another writer changes a document (in place, by rename, by
// removing it, by making it where there was none, by replacing the whole
// sim/ directory, from another process), the next read sees it; so does a
// switch to another server.
TEST_F(SimStateTest, EveryOutsideChangeIsSeenAtTheNextRead) {
    const std::string file = dir_ + "/sim/fans.json";
    auto write = [](const std::string& path, const char* text) { std::ofstream(path) << text; };
    auto number = [] { return vrksim::load("fans").value("n", -1); };
    EXPECT_EQ(number(), -1);
    write(file, "{\"n\": 1}");
    EXPECT_EQ(number(), 1);
    write(file, "{\"n\": 2}");  // the same size
    EXPECT_EQ(number(), 2);
    write(file + ".new", "{\"n\": 3}");
    ASSERT_EQ(std::rename((file + ".new").c_str(), file.c_str()), 0);
    EXPECT_EQ(number(), 3);
    std::remove(file.c_str());
    EXPECT_EQ(number(), -1);
    write(file, "{\"n\": 4}");
    EXPECT_EQ(number(), 4);
    std::filesystem::remove_all(dir_ + "/sim");
    mkdir((dir_ + "/sim").c_str(), 0755);
    write(file, "{\"n\": 5}");
    EXPECT_EQ(number(), 5);

    ASSERT_TRUE(rewrittenByAnotherProcess(file, "{\"n\": 6}"));
    EXPECT_EQ(number(), 6);

    char tmpl[] = "/tmp/vrk-sim-XXXXXX";
    const std::string other = mkdtemp(tmpl);
    mkdir((other + "/sim").c_str(), 0755);
    write(other + "/sim/fans.json", "{\"n\": 7}");
    VRK::sys::setRoot(other);
    EXPECT_EQ(number(), 7);
    VRK::sys::setRoot(dir_);
    EXPECT_EQ(number(), 6);
    std::filesystem::remove_all(other);
}

// One request reads the documents once: another writer's change during it
// is seen by the next request (and by any read outside a request at once),
// a change made through the interface is seen by the request itself, and
// an upcall inside the request starts no new reading.
TEST_F(SimStateTest, ARequestReadsTheDocumentsOnce) {
    const std::string file = dir_ + "/sim/fans.json";
    auto write = [](const std::string& path, const char* text) { std::ofstream(path) << text; };
    auto number = [] { return vrksim::load("fans").value("n", -1); };
    write(file, "{\"n\": 1}");
    {
        vrksim::RequestSnapshot request;
        EXPECT_EQ(number(), 1);
        write(file, "{\"n\": 2}");
        EXPECT_EQ(number(), 1);
        {
            vrksim::RequestSnapshot upcall;
            EXPECT_EQ(number(), 1);
        }
        EXPECT_EQ(number(), 1);
        vrksim::set("fans.n", 3);
        EXPECT_EQ(number(), 3);
        write(file, "{\"n\": 4}");
    }
    {
        vrksim::RequestSnapshot next;
        EXPECT_EQ(number(), 4);
        write(file, "{\"n\": 5}");
    }
    EXPECT_EQ(number(), 5);
    write(file, "{\"n\": 6}");
    EXPECT_EQ(number(), 6);

    // The server's fault file, asked at every stand-in call, follows the
    // same rule.
    const std::string faults = dir_ + "/sim/faults.json";
    {
        vrksim::RequestSnapshot request;
        EXPECT_FALSE(vrksim::checkFault("fans.read").has_value());
        write(faults, "{\"fans.read\": {\"rc\": 5}}");
        EXPECT_FALSE(vrksim::checkFault("fans.read").has_value());
        vrksim::store("faults", vrksim::json{{"fans.read", {{"rc", 6}}}});
        EXPECT_EQ(vrksim::checkFault("fans.read")->rc, 6);
        write(faults, "{\"fans.read\": {\"rc\": 7}}");
    }
    {
        vrksim::RequestSnapshot next;
        EXPECT_EQ(vrksim::checkFault("fans.read")->rc, 7);
    }
}

// server.conf sits in the watched directory and is looked at as the
// documents are: once per request.  Whatever changes it between two
// requests (in place at the same size, renamed over, removed, another
// process) is seen by the second; a change made through the interface is
// seen at once, in the request too.
TEST_F(SimStateTest, ServerConfChangesAreSeenByTheNextRequest) {
    const std::string conf = dir_ + "/sim/server.conf";
    auto write = [](const std::string& path, const char* text) { std::ofstream(path) << text; };
    auto host = [] {
        vrksim::RequestSnapshot request;
        const std::string first = VRK::sys::getHostName();
        EXPECT_EQ(VRK::sys::getHostName(), first);
        return first;
    };
    write(conf, "hostname=aaaa\n");
    EXPECT_EQ(host(), "aaaa");
    const std::size_t loads = VRK::sys::serverConfLoads();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(host(), "aaaa");
    EXPECT_EQ(VRK::sys::serverConfLoads(), loads);

    write(conf, "hostname=bbbb\n");  // the same size, in place
    EXPECT_EQ(host(), "bbbb");
    write(conf + ".new", "hostname=cccc\n");
    ASSERT_EQ(std::rename((conf + ".new").c_str(), conf.c_str()), 0);
    EXPECT_EQ(host(), "cccc");
    std::remove(conf.c_str());
    EXPECT_EQ(VRK::sys::serverConf("hostname", "none"), "none");
    write(conf, "hostname=dddd\n");
    EXPECT_EQ(host(), "dddd");

    ASSERT_TRUE(rewrittenByAnotherProcess(conf, "hostname=eeee\n"));
    EXPECT_EQ(host(), "eeee");

    {
        vrksim::RequestSnapshot request;
        EXPECT_EQ(VRK::sys::getHostName(), "eeee");
        write(conf, "hostname=ffff\n");
        EXPECT_EQ(VRK::sys::getHostName(), "eeee");  // one look per request
        vrksim::set("server.hostname", "gggg");
        EXPECT_EQ(VRK::sys::getHostName(), "gggg");
        write(conf, "hostname=hhhh\n");
    }
    EXPECT_EQ(VRK::sys::getHostName(), "hhhh");  // outside any request: at once
    write(conf, "hostname=iiii\n");
    EXPECT_EQ(VRK::sys::getHostName(), "iiii");
}

// A file that does not parse is reported once, with the file and the
// position, and reads as empty for those who only read it; it is never
// overwritten, and the other interfaces keep working.
TEST_F(SimStateTest, CorruptFileIsReportedOnceAndLeftAsItIs) {
    vrksim::set("bmc.present", true);
    const std::string broken = "{\"processors\": [\n  {\"url\": \"x\",}\n]}";
    std::ofstream(dir_ + "/sim/mp.json") << broken;
    std::ofstream(dir_ + "/sim/faults.json") << "not json";
    LogCapture log;
    EXPECT_EQ(vrksim::load("mp"), vrksim::json::object());
    EXPECT_FALSE(vrksim::get("mp.processors.0.url").has_value());
    EXPECT_FALSE(vrksim::checkFault("mp.anything").has_value());
    EXPECT_FALSE(vrksim::checkFault("bmc.anything").has_value());
    EXPECT_TRUE(vrksim::get("bmc.present")->get<bool>());
    std::vector<std::string> errors;
    for (const LogLine& line : log.lines()) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(dir_ + "/sim/mp.json is not valid JSON"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("line 2, column 15"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find(dir_ + "/sim/faults.json"), std::string::npos) << errors[1];

    try {
        vrksim::set("mp.processors.0.url", "y");
        ADD_FAILURE() << "set over a corrupt file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("mp.json is not valid JSON: "), std::string::npos) << e.what();
    }
    std::ifstream in(dir_ + "/sim/mp.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), broken);
}

// Documents read ahead of the host's check serve as the check's own reads
// would: a damaged one gives its one line there, and a change made after
// the reading is seen.
TEST_F(SimStateTest, DocumentsReadAheadAreReportedAndKeptCurrent) {
    std::ofstream(dir_ + "/sim/fans.json") << "{\"n\": 1}";
    std::ofstream(dir_ + "/sim/mp.json") << "{\"processors\": [\n  {\"url\": \"x\",}\n]}";
    LogCapture log;
    vrksim::DocumentsAhead().finish();
    EXPECT_TRUE(log.lines().empty());
    std::ofstream(dir_ + "/sim/fans.json") << "{\"n\": 2}";  // the same size
    vrksim::checkFiles();
    vrksim::checkFiles();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(dir_ + "/sim/mp.json is not valid JSON"), std::string::npos)
        << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("line 2, column 15"), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(vrksim::load("fans")["n"], 2);
    EXPECT_THROW(vrksim::get("mp.processors", true), std::runtime_error);
}

// A stand-in changes its document (takes an event off it, records a
// command) while a test step or a "sim set" of another process changes
// another value of the same document: neither change is lost, and a
// change that says it changed nothing writes nothing.
TEST_F(SimStateTest, UpdatesAndSetsOfOneDocumentLoseNoChange) {
    vrksim::store("array", vrksim::json{{"taken", 0}, {"set", 0}, {"child", 0}});
    constexpr int kRounds = 150;
    const auto take = [] {
        vrksim::update("array", [](vrksim::json& doc) {
            doc["taken"] = doc["taken"].get<int>() + 1;
            return true;
        });
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int rc = 0;
        try {
            for (int i = 1; i <= kRounds; ++i)
                vrksim::update("array", [](vrksim::json& doc) {
                    doc["child"] = doc["child"].get<int>() + 1;
                    return true;
                });
        } catch (...) {
            rc = 1;
        }
        _exit(rc);
    }
    std::thread setter([] {
        for (int i = 1; i <= kRounds; ++i) vrksim::set("array.set", i);
    });
    for (int i = 0; i < kRounds; ++i) take();
    setter.join();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const vrksim::json doc = vrksim::load("array");
    EXPECT_EQ(doc["taken"], kRounds);
    EXPECT_EQ(doc["set"], kRounds);
    EXPECT_EQ(doc["child"], kRounds);

    struct stat before {};
    ASSERT_EQ(stat((dir_ + "/sim/array.json").c_str(), &before), 0);
    vrksim::update("array", [](vrksim::json& d) {
        d["taken"] = -1;
        return false;
    });
    struct stat after {};
    ASSERT_EQ(stat((dir_ + "/sim/array.json").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino) << "rewritten although unchanged";
    EXPECT_EQ(vrksim::load("array")["taken"], kRounds);

    // A damaged document is not replaced.
    std::ofstream(dir_ + "/sim/array.json") << "{broken";
    EXPECT_THROW(vrksim::update("array", [](vrksim::json&) { return true; }), std::runtime_error);
    std::ifstream in(dir_ + "/sim/array.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "{broken");
}

// A change rewrites its value and nothing else of a hand-written document;
// a read, or a change to the value already there, writes nothing.
TEST_F(SimStateTest, AChangeKeepsTheRestOfTheDocumentAsItWas) {
    const std::string fans = dir_ + "/sim/fans.json";
    std::filesystem::copy_file(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard/sim/fans.json", fans);
    auto text = [&] {
        std::ifstream in(fans);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto inode = [](const std::string& path) {
        struct stat st {};
        stat(path.c_str(), &st);
        return st.st_ino;
    };
    const std::string original = text();
    const std::string third = "{\"id\": 3, \"name\": \"Fan 3\", \"type\": 2, \"status\": ";
    ASSERT_NE(original.find(third + "1,"), std::string::npos);

    vrksim::set("fans.list.2.status", 3);
    std::string expected = original;
    expected.replace(expected.find(third + "1,"), third.size() + 2, third + "3,");
    EXPECT_EQ(text(), expected);

    const auto written = inode(fans);
    vrksim::set("server.hostname", "h");
    const auto conf = inode(dir_ + "/sim/server.conf");
    EXPECT_EQ(vrksim::get("fans.list.2.status"), vrksim::json(3));
    vrksim::load("fans");
    vrksim::set("fans.list.2.status", 3);
    vrksim::store("fans", vrksim::load("fans"));
    vrksim::set("server.hostname", "h");
    EXPECT_EQ(inode(fans), written) << "rewritten although unchanged";
    EXPECT_EQ(inode(dir_ + "/sim/server.conf"), conf) << "rewritten although unchanged";
    vrksim::set("fans.list.2.status", 1);
    EXPECT_EQ(text(), original);
}

// Whatever runs on a built-in server (VRK_ROOT given to a program, a test)
// changes none of its files.
TEST_F(SimStateTest, ABuiltInServerIsNeverWritten) {
    const std::string source = std::string(VRK_SOURCE_DIR) + "/sim/servers";
    const std::string installed = dir_ + "/prefix/share/vrk/servers";
    const std::string otherTree = dir_ + "/clone/sim/servers";
    for (const std::string& d : {installed + "/mini/sim", otherTree + "/mini/sim", dir_ + "/clone/sim/tools",
                                 dir_ + "/copy/sim", dir_ + "/servers/x"})
        std::filesystem::create_directories(d);
    std::filesystem::create_directory_symlink(source + "/standard", dir_ + "/link");
    struct Case {
        std::string dir, server;
    } cases[] = {
        {source + "/standard", "standard"},
        {source + "/partitionable/sim/", "partitionable"},
        {dir_ + "/link", "standard"},
        {installed + "/mini", "mini"},
        {installed + "/mini/sim", "mini"},
        {otherTree + "/mini", "mini"},
        {dir_ + "/copy", ""},
        {dir_ + "/servers/x", ""},
        {source, ""},
        {installed, ""},
        {source + "/../servers/standard", "standard"},
    };
    for (const Case& c : cases) EXPECT_EQ(vrksim::builtinServerOf(c.dir), c.server) << c.dir;
    EXPECT_TRUE(vrksim::amongBuiltinServers(source + "/new"));
    EXPECT_TRUE(vrksim::amongBuiltinServers(installed));
    EXPECT_FALSE(vrksim::amongBuiltinServers(dir_ + "/copy/new"));

    std::ofstream(installed + "/mini/sim/fans.json") << "{\"list\": []}";
    std::ofstream(installed + "/mini/sim/server.conf") << "hostname=a\n";
    VRK::sys::setRoot(installed + "/mini");
    EXPECT_EQ(vrksim::get("server.hostname"), vrksim::json("a"));
    for (const auto& change : std::vector<std::function<void()>>{
             [] { vrksim::set("fans.list", vrksim::json::array({1})); },
             [] { vrksim::set("bmc.romvars.X", "00"); },
             [] { vrksim::set("server.hostname", "b"); },
             [] { vrksim::store("fans", vrksim::json::object()); },
         }) {
        try {
            change();
            ADD_FAILURE() << "a built-in server was written";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("cimhost init"), std::string::npos) << e.what();
        }
    }
    // A change to what the server holds already writes nothing, so it is not refused.
    vrksim::set("fans.list", vrksim::json::array());
    EXPECT_EQ(vrksim::load("fans"), vrksim::json({{"list", vrksim::json::array()}}));
    EXPECT_FALSE(std::filesystem::exists(installed + "/mini/sim/bmc.json"));
    std::ifstream conf(installed + "/mini/sim/server.conf");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(conf)), std::istreambuf_iterator<char>()),
              "hostname=a\n");
    VRK::sys::setRoot(dir_);
}

TEST_F(SimStateTest, DamagedServerConfLinesAreReportedOnceAndKept) {
    std::ofstream(dir_ + "/sim/server.conf") << "# comment\nhostname=a\ngarbage line\n=x\n\nmachine=ia64\n";
    LogCapture log;
    EXPECT_EQ(vrksim::get("server.hostname")->get<std::string>(), "a");
    EXPECT_EQ(vrksim::get("server.machine")->get<std::string>(), "ia64");
    vrksim::checkFiles();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(dir_ + "/sim/server.conf: line 3, 4 is not a NAME=value setting"),
              std::string::npos)
        << log.lines()[0].text;
    vrksim::set("server.hostname", "b");
    std::ifstream in(dir_ + "/sim/server.conf");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              "# comment\nhostname=b\ngarbage line\n=x\n\nmachine=ia64\n");
}

// Text a device reported that is not valid UTF-8 is stored with U+FFFD.
TEST_F(SimStateTest, InvalidUtf8IsStoredWithTheReplacementCharacter) {
    vrksim::set("mp.osHostName", "h\xffx");
    vrksim::set("server.label", "a\xc3");
    EXPECT_EQ(vrksim::get("mp.osHostName")->get<std::string>(), "h\xef\xbf\xbdx");
    EXPECT_TRUE(vrksim::get("server.label").has_value());
}

TEST_F(SimStateTest, ServerConfKeysEditTheTextFile) {
    std::ofstream(dir_ + "/sim/server.conf") << "# comment\nhostname=a\n";
    vrksim::set("server.hostname", "b");
    vrksim::set("server.machine", "ia64");
    EXPECT_EQ(vrksim::get("server.hostname")->get<std::string>(), "b");
    std::ifstream in(dir_ + "/sim/server.conf");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "# comment\nhostname=b\nmachine=ia64\n");
}

TEST_F(SimStateTest, FaultModes) {
    vrksim::Fault once;
    once.mode = vrksim::Fault::Mode::Once;
    once.rc = 5;
    vrksim::setFault("bmc.BMC_open", once);
    EXPECT_EQ(vrksim::checkFault("bmc.BMC_open")->rc, 5);
    EXPECT_FALSE(vrksim::checkFault("bmc.BMC_open"));

    vrksim::Fault nth;
    nth.mode = vrksim::Fault::Mode::Nth;
    nth.n = 2;
    vrksim::setFault("mp.cmd", nth);
    EXPECT_FALSE(vrksim::checkFault("mp.cmd"));
    EXPECT_TRUE(vrksim::checkFault("mp.cmd"));
    EXPECT_FALSE(vrksim::checkFault("mp.cmd"));

    std::ofstream(dir_ + "/sim/faults.json") << R"({"csmi.ioctl[0xCC770018]": {"rc": -1, "errno": 5}})";
    auto f = vrksim::checkFault("csmi.ioctl[0xCC770018]");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->err, 5);
}

TEST_F(SimStateTest, RecordingAndBalance) {
    vrksim::record("mp.trap", "oid=1.3", {1, 2, 3});
    vrksim::record("mp.cmd", "x");
    EXPECT_EQ(vrksim::callCount("mp.trap"), 1u);
    EXPECT_EQ(vrksim::calls("mp.trap")[0].bytes, (std::vector<unsigned char>{1, 2, 3}));
    // Balances live for the process (they count objects, not calls).
    const long before = vrksim::balance("bmc.session");
    vrksim::countOpen("bmc.session");
    vrksim::countOpen("bmc.session");
    vrksim::countClose("bmc.session");
    EXPECT_EQ(vrksim::balance("bmc.session") - before, 1);
}

// The call records are a ring of the latest; with no room none are kept.
TEST_F(SimStateTest, CallRecordsKeepTheLatestOnly) {
    vrksim::setCallLimit(2);
    for (const char* args : {"a", "b", "c"}) vrksim::record("ring.call", args);
    auto kept = vrksim::calls("ring.call");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].args, "b");
    EXPECT_EQ(kept[1].args, "c");
    vrksim::setCallLimit(0);
    vrksim::record("ring.call", "d");
    EXPECT_TRUE(vrksim::calls("ring.call").empty());
    vrksim::setCallLimit(100000);
}

// A stand-in's own record keeps the latest its own bound and the call limit
// allow, whichever is less, and nothing while calls are not recorded.
TEST_F(SimStateTest, AStandInsOwnRecordKeepsToTheCallLimit) {
    struct Case {
        std::size_t callLimit, ownLimit;
        std::vector<int> kept;
    };
    for (const Case& c : {Case{100000, 2, {4, 5}}, Case{3, 100, {3, 4, 5}}, Case{0, 100, {}}}) {
        vrksim::CallLimitFor limit(c.callLimit);
        std::deque<int> ring{-2, -1};  // kept before the limit changed
        for (int call = 1; call <= 5; ++call) vrksim::keepCall(ring, call, c.ownLimit);
        EXPECT_EQ(std::vector<int>(ring.begin(), ring.end()), c.kept) << c.callLimit << " " << c.ownLimit;
    }
    EXPECT_EQ(vrksim::callLimit(), 100000u);
}

// Reads on several threads at once, inside requests and outside any: each
// read that begins after a change has been written (by this process
// behind the interface's back, or by another) sees it.
TEST_F(SimStateTest, ConcurrentReadersSeeEveryChangeWrittenBeforeThem) {
    const std::string file = dir_ + "/sim/fans.json";
    std::ofstream(file) << "{\"n\": 0}";
    constexpr int kThreads = 4;
    constexpr int kRounds = 40;
    std::mutex m;
    std::condition_variable cv;
    int round = 0;    // the value written last, read by every thread
    int readers = 0;  // the threads done with `round`
    std::atomic<int> stale{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int r = 1; r <= kRounds; ++r) {
                {
                    std::unique_lock<std::mutex> lock(m);
                    cv.wait(lock, [&] { return round >= r; });
                }
                int seen;
                if (t % 2 == 0) {
                    vrksim::RequestSnapshot request;
                    seen = vrksim::load("fans").value("n", -1);
                    if (vrksim::load("fans").value("n", -1) != seen) ++stale;  // one reading per request
                } else {
                    seen = vrksim::load("fans").value("n", -1);
                }
                vrksim::checkFault("fans.read");  // the fault checks of the same calls
                if (seen != r) ++stale;
                std::lock_guard<std::mutex> lock(m);
                ++readers;
                cv.notify_all();
            }
        });
    }
    for (int r = 1; r <= kRounds; ++r) {
        const std::string text = "{\"n\": " + std::to_string(r) + "}";
        if (r % 2 == 0)
            ASSERT_TRUE(rewrittenByAnotherProcess(file, text.c_str()));
        else
            std::ofstream(file) << text;
        std::unique_lock<std::mutex> lock(m);
        readers = 0;
        round = r;
        cv.notify_all();
        cv.wait(lock, [&] { return readers == kThreads; });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(stale.load(), 0);
}

// Fault points asked on several threads at once count every call once:
// an "nth" fault set through the interface, and one from the server's
// fault file, each fire exactly once over all the threads' calls.
TEST_F(SimStateTest, FaultCallsOnSeveralThreadsAreEachCountedOnce) {
    constexpr int kThreads = 4;
    constexpr int kCalls = 500;
    vrksim::Fault nth;
    nth.mode = vrksim::Fault::Mode::Nth;
    nth.n = kThreads * kCalls;
    vrksim::setFault("bmc.cmd", nth);
    std::ofstream(dir_ + "/sim/faults.json")
        << R"({"mp.cmd": {"rc": 3, "mode": "nth", "n": )" << kThreads * kCalls << "}}";
    std::atomic<int> fired{0}, firedFromFile{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kCalls; ++i) {
                vrksim::RequestSnapshot request;
                if (vrksim::checkFault("bmc.cmd")) ++fired;
                auto both = vrksim::checkFaults({"mp.cmd", "mp.other"});
                if (both[0]) firedFromFile += both[0]->rc == 3 ? 1 : 100;
                if (both[1]) firedFromFile += 100;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(fired.load(), 1);
    EXPECT_EQ(firedFromFile.load(), 1);
}
