// The file in which root/interop keeps what clients made, as a damaged or
// hostile one, another user, a second writer, a crash and a great many
// objects meet it: a file the host cannot use fails only the clients' kept
// objects and is never written over; it must be the host's own; one process
// at a time holds a working copy; copies a crash left go; the objects a
// principal keeps and a Destination's length are bounded, and a start
// with many objects takes little time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "HostFixture.h"
#include "HostImpl.h"
#include "InteropRules.h"
#include "KeptObjects.h"
#include "LogCapture.h"
#include "Repository.h"
#include "RepositoryFile.h"

namespace fs = std::filesystem;
using namespace vrkcimom;

namespace {

using kept::filterObject;
using kept::filterPath;
using kept::handlerObject;
using kept::handlerPath;
using kept::subscriptionObject;
using kept::subscriptionPath;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What stands at a name: its kind, mode and, for a regular file, its text.
std::string standing(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return "nothing";
    std::string out = std::to_string(st.st_mode);
    if (S_ISREG(st.st_mode)) out += ":" + slurp(p);
    if (S_ISLNK(st.st_mode)) out += ":" + fs::read_symlink(p).string();
    return out;
}

// A process of its own that holds the working copy's lock, as another
// `serve` does, until the object goes.
struct OtherHolder {
    explicit OtherHolder(const fs::path& dir) {
        fs::create_directories(dir);
        const std::string lock = (dir / "lock").string();
        int ready[2];
        if (::pipe(ready) != 0) throw std::runtime_error("no pipe");
        pid = ::fork();
        if (pid == 0) {
            // Only system calls in the child of a process with threads.
            int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
            char text[24];
            int n = 0;
            for (long v = ::getpid(); v > 0; v /= 10) text[n++] = static_cast<char>('0' + v % 10);
            char number[24];
            for (int i = 0; i < n; ++i) number[i] = text[n - 1 - i];
            number[n++] = '\n';
            if (::ftruncate(fd, 0) != 0 || ::write(fd, number, n) != n || ::write(ready[1], "x", 1) != 1)
                ::_exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char x;
        if (::read(ready[0], &x, 1) != 1) throw std::runtime_error("the holder did not start");
        ::close(ready[0]);
    }
    ~OtherHolder() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    pid_t pid = -1;
};

class KeptFile : public HostFixture {
protected:
    fs::path dir() const { return fs::path(server_->root()) / "var/lib/cimhost"; }
    fs::path file() const { return dir() / "root-interop.json"; }

    // Writes the file as the host does: its directory 0700, the file 0600.
    void keep(const std::string& text) {
        fs::create_directories(dir());
        fs::permissions(dir(), fs::perms::owner_all);
        std::ofstream(file(), std::ios::trunc) << text;
        fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    }
    void keep(const json& objects) { keep(objects.dump()); }

    static HostConfig holding() {
        HostConfig c = testConfig();
        c.holdWorkingCopy = true;
        return c;
    }

    Instance instanceAt(const std::string& pathText, const json& properties) {
        const CMPIBroker* b = host->broker();
        Path op = makePath(b, parsePath(pathText));
        Instance inst(b->eft->newInstance(b, op.get(), nullptr));
        for (auto it = properties.begin(); it != properties.end(); ++it)
            setProperty(inst.get(), it.key(), Value::fromJson(b, it.value()));
        return inst;
    }

    // A client's create of `object` (in the file's form); its code, and
    // the message in `message`.
    CMPIrc clientCreate(const json& object, const std::string& principal = "") {
        message.clear();
        try {
            RequestOptions o;
            o.principal = principal;
            host->createInstance(instanceAt(object["path"], object["properties"]).get(), o);
        } catch (const HostError& e) {
            message = e.message();
            return e.rc();
        }
        return CMPI_RC_OK;
    }
    CMPIrc clientDelete(const std::string& pathText) {
        message.clear();
        try {
            host->deleteInstance(path(pathText).get());
        } catch (const HostError& e) {
            message = e.message();
            return e.rc();
        }
        return CMPI_RC_OK;
    }
    // A plug-in's create, in an up-call (what the executive makes).
    CMPIrc pluginCreate(const json& object) {
        Instance inst = instanceAt(object["path"], object["properties"]);
        const CMPIBroker* b = host->broker();
        CMPIStatus st{CMPI_RC_OK, nullptr};
        VRK::cmpi::Arena arena;
        VRK::cmpi::ArenaScope scope(arena);
        b->bft->createInstance(b, host->pluginContext("VRKTest"),
                               inst->ft->getObjectPath(inst.get(), nullptr), inst.get(), &st);
        return st.rc;
    }

    std::set<std::string> stored() const {
        std::set<std::string> out;
        for (const Instance& i : host->repositoryContents()) {
            PathSpec spec = pathSpec(i->ft->getObjectPath(i.get(), nullptr));
            for (const KeySpec& k : spec.keys)
                if (k.name == "Name") out.insert(k.text);
            if (spec.cls == "CIM_IndicationSubscription") out.insert("subscription");
        }
        return out;
    }

    std::string message;
};

const std::string kGoodFilter = filterObject("in-file").dump();

}  // namespace

// Whatever is wrong with the file, the host starts: one error names the
// file, the object and the fault; the file stays as it was; every other
// namespace is served and the suite's own objects are made as usual; a
// client's create, or a delete of an object the file may hold, answers 1.
TEST_F(KeptFile, ADamagedOrHostileFileFailsOnlyTheClientsKeptObjects) {
    const std::string deep = "[{\"path\": " + json(filterPath("deep")).dump() +
                             ", \"properties\": {\"Query\": " + std::string(100000, '[') +
                             std::string(100000, ']') + "}}]";
    const struct {
        const char* what;
        std::function<void()> make;
        std::string fault;  // what the error says after the file's name
    } cases[] = {
        {"no JSON", [&] { keep(std::string("{ not json")); }, ": not JSON at byte "},
        {"an object that is no JSON", [&] { keep("[" + kGoodFilter + ", {\"path\": nothing}]"); },
         ": object 2: not JSON at byte"},
        {"an object without a path", [&] { keep(std::string("[{\"nopath\":1}]")); },
         ": object 1: every object needs a \"path\""},
        {"no array", [&] { keep(std::string("{\"path\": \"x\"}")); },
         ": not a JSON array of root/interop objects"},
        {"a path that is no text", [&] { keep("[" + kGoodFilter + ", {\"path\": 5}]"); },
         ": object 2: every object needs a \"path\""},
        {"properties that are no object",
         [&] {
             keep(json::array({{{"path", filterPath("x")}, {"properties", {1}}}}));
         },
         ": object 1 (" + filterPath("x") + "): its \"properties\" are no JSON object"},
        {"a type that is no text",
         [&] {
             keep(json::array({{{"path", filterPath("x")}, {"properties", {{"Query", {{"type", 5}}}}}}}));
         },
         ": object 1 (" + filterPath("x") + "): property Query: its \"type\" is no string"},
        {"a type nobody knows",
         [&] {
             keep(json::array({{{"path", filterPath("x")},
                                {"properties", {{"Query", {{"type", "uint99"}, {"value", 1}}}}}}}));
         },
         ": object 1 (" + filterPath("x") + "): property Query: unknown type"},
        {"a principal that is no text",
         [&] {
             keep(json::array({{{"path", filterPath("x")}, {"principal", 7}}}));
         },
         ": object 1 (" + filterPath("x") + "): its \"principal\" is no string"},
        {"a path that does not read",
         [&] {
             keep(json::array({{{"path", "root/interop"}}}));
         },
         ": object 1 (root/interop): "},
        {"a value 100,000 levels deep", [&] { keep(deep); }, ": object 1: nested deeper than 8 levels"},
        {"a file past the bound", [&] { keep("[" + std::string(RepositoryFile::kMaxBytes, ' ') + "]"); },
         ": refused: it is larger than 16777216 bytes"},
        {"a FIFO",
         [&] {
             fs::create_directories(dir());
             ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
         },
         ": refused: it is not a regular file"},
        {"a symbolic link to /dev/zero",
         [&] {
             fs::create_directories(dir());
             fs::create_symlink("/dev/zero", file());
         },
         ": refused: it is a symbolic link"},
        {"a directory", [&] { fs::create_directories(file()); }, ": refused: it is not a regular file"},
        {"a file others may write",
         [&] {
             keep(json::array({filterObject("in-file")}));
             fs::permissions(file(), fs::perms::all);
         },
         ": refused: group or others may write it (mode 0777)"},
        {"a directory others may write",
         [&] {
             keep(json::array({filterObject("in-file")}));
             fs::permissions(dir(), fs::perms::all);
         },
         ": refused: its directory " + dir().string() + ": group or others may write it (mode 0777)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host.reset();
        fs::remove_all(dir());
        c.make();
        const std::string before = standing(file());
        LogCapture log;
        ASSERT_NO_THROW(start());
        const std::string expected = file().string() + c.fault;
        EXPECT_NE(host->keptObjectsFault().find(expected), std::string::npos) << host->keptObjectsFault();
        EXPECT_EQ(log.count(expected), 1u) << log.dump();

        EXPECT_FALSE(host->enumerateInstanceNames(path("root/qzx:VRKTest_Element").get()).empty());
        EXPECT_TRUE(stored().empty());
        EXPECT_EQ(clientCreate(filterObject("client")), CMPI_RC_ERR_FAILED);
        EXPECT_EQ(clientDelete(filterPath("in-file")), CMPI_RC_ERR_FAILED) << "not: no such object";
        EXPECT_EQ(pluginCreate(filterObject("suite")), CMPI_RC_OK);
        EXPECT_EQ(stored(), std::set<std::string>{"suite"});
        EXPECT_EQ(clientDelete(filterPath("suite")), CMPI_RC_OK) << message;
        EXPECT_EQ(standing(file()), before) << "the file is as it was";
        std::size_t errors = 0;
        for (const LogLine& line : log.lines()) errors += line.level == Logger::Level::Error;
        EXPECT_EQ(errors, 1u) << "told once, not at each change a client tries: " << log.dump();
        host.reset();
        fs::remove_all(dir());
    }
}

// The first client change after the file was repaired takes its objects
// (and, once the suite runs, its subscriptions deliver); one after it was
// moved away starts a new file.
TEST_F(KeptFile, ARepairedOrMovedFileIsTakenAtTheNextChange) {
    keep(std::string("[{\"nopath\":1}]"));
    start();
    host->startSuite();
    ASSERT_FALSE(host->keptObjectsFault().empty());
    EXPECT_EQ(clientCreate(handlerObject("first")), CMPI_RC_ERR_FAILED);
    EXPECT_NE(message.find("until the file is repaired or moved away"), std::string::npos) << message;

    keep(json::array({filterObject("f"), handlerObject("h"), subscriptionObject("f", "h")}));
    EXPECT_EQ(clientCreate(handlerObject("second")), CMPI_RC_OK) << message;
    EXPECT_EQ(host->keptObjectsFault(), "");
    EXPECT_EQ(stored(), (std::set<std::string>{"f", "h", "subscription", "second"}));
    const std::vector<std::string> to = reached();
    ASSERT_EQ(to.size(), 1u);
    EXPECT_NE(to[0].find("Name=\"h\""), std::string::npos) << to[0];
    const json written = json::parse(slurp(file()));
    EXPECT_EQ(written.size(), 4u);

    host.reset();
    keep(std::string("{ not json"));
    start();
    fs::rename(file(), dir() / "root-interop.json.damaged");
    EXPECT_EQ(clientCreate(handlerObject("third")), CMPI_RC_OK) << message;
    EXPECT_EQ(stored(), std::set<std::string>{"third"});
    EXPECT_EQ(json::parse(slurp(file())).size(), 1u);
    EXPECT_EQ(slurp(dir() / "root-interop.json.damaged"), "{ not json");
}

// A subscription whose filter or handler the file does not hold (nor
// host.json) is loaded, and told.
TEST_F(KeptFile, ASubscriptionWithoutItsFilterOrHandlerIsTold) {
    keep(json::array({filterObject("f"), subscriptionObject("f", "gone"), handlerObject("h"),
                      subscriptionObject("elsewhere", "h")}));
    LogCapture log;
    start();
    EXPECT_EQ(host->keptObjectsFault(), "");
    EXPECT_EQ(stored(), (std::set<std::string>{"f", "h", "subscription"}));
    EXPECT_EQ(host->repositoryContents().size(), 4u);
    const std::string at = file().string() + ": object ";
    for (const auto& [object, end] : {std::pair{"2", "Handler " + handlerPath("gone")},
                                      std::pair{"4", "Filter " + filterPath("elsewhere")}}) {
        bool told = false;
        for (const LogLine& line : log.lines())
            told = told || (line.text.find(at + object + " (root/interop:CIM_IndicationSubscription.") == 0 &&
                            line.text.find("): its " + end + " is in neither this file nor host.json") !=
                                std::string::npos);
        EXPECT_TRUE(told) << object << " " << end << "\n" << log.dump();
    }
    EXPECT_EQ(log.count(" is in neither this file nor host.json"), 2u);
}

// A host whose start fails is withdrawn: the next one in the process starts.
TEST_F(KeptFile, AFailedStartLeavesTheProcessFreeForTheNext) {
    host.reset();
    vrksim::set("host.repository", json::array({{{"nopath", 1}}}));
    EXPECT_THROW(start(), ConfigError);
    EXPECT_EQ(currentHost(), nullptr);
    vrksim::set("host.repository", json::array());
    ASSERT_NO_THROW(start());
    EXPECT_NE(currentHost(), nullptr);

    host.reset();
    {
        OtherHolder other(dir());
        try {
            start(holding());
            ADD_FAILURE() << "started while another process holds the working copy";
        } catch (const WorkingCopyLock::Held& e) {
            EXPECT_NE(e.message().find("is in use by process " + std::to_string(other.pid)),
                      std::string::npos)
                << e.message();
        }
        EXPECT_EQ(currentHost(), nullptr);
    }
    ASSERT_NO_THROW(start(holding()));
    EXPECT_EQ(clientCreate(filterObject("after")), CMPI_RC_OK) << message;
}

// While another process holds the working copy, no write of this one
// goes through: the file and what it holds stay that process's.
TEST_F(KeptFile, OneProcessAtATimeWritesTheWorkingCopy) {
    keep(json::array({filterObject("theirs")}));
    start();
    const std::string before = slurp(file());
    {
        OtherHolder other(dir());
        EXPECT_EQ(clientCreate(handlerObject("mine")), CMPI_RC_ERR_FAILED);
        EXPECT_NE(message.find("is in use by process " + std::to_string(other.pid)), std::string::npos)
            << message;
        EXPECT_EQ(clientDelete(filterPath("theirs")), CMPI_RC_ERR_FAILED);
        EXPECT_EQ(slurp(file()), before);
        EXPECT_EQ(stored(), std::set<std::string>{"theirs"});
        // The suite's objects are never kept, and need no lock.
        EXPECT_EQ(pluginCreate(filterObject("suite")), CMPI_RC_OK);
    }
    EXPECT_EQ(clientCreate(handlerObject("mine")), CMPI_RC_OK) << message;
    EXPECT_EQ(json::parse(slurp(file())).size(), 2u);

    // The host that holds it shuts every other writer out until it ends.
    host.reset();
    start(holding());
    const std::string lock = (dir() / "lock").string();
    pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(lock.c_str(), O_RDWR);
        ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process took the lock";
    EXPECT_EQ(slurp(dir() / "lock"), std::to_string(::getpid()) + "\n");
}

// Clients of one process that create at once all take turns at the
// lock: none is refused as if another process held it, and none is lost.
TEST_F(KeptFile, ConcurrentCreatesOfOneProcessAreAllKept) {
    for (bool holding : {false, true}) {
        SCOPED_TRACE(holding ? "a host that holds the working copy" : "one that takes it for each write");
        host.reset();
        fs::remove_all(dir());
        start(holding ? KeptFile::holding() : testConfig());
        std::vector<std::thread> clients;
        std::atomic<int> failed{0};
        for (int t = 0; t < 8; ++t)
            clients.emplace_back([&, t] {
                for (int i = 0; i < 10; ++i) {
                    const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i);
                    try {
                        host->createInstance(
                            instanceAt(filterPath(name), filterObject(name)["properties"]).get());
                    } catch (const HostError&) {
                        ++failed;
                    }
                }
            });
        for (std::thread& c : clients) c.join();
        EXPECT_EQ(failed.load(), 0);
        EXPECT_EQ(stored().size(), 80u);
        EXPECT_EQ(json::parse(slurp(file())).size(), 80u);
    }
}

// Copies that writers killed mid-write left are removed by the next
// holder of the lock, never while another process holds it (one of those
// may be its copy under way).
TEST_F(KeptFile, CopiesACrashLeftAreRemovedUnderTheLock) {
    keep(json::array({filterObject("kept")}));
    const std::set<std::string> copies = {"root-interop.json.aB3xY9", "root-interop.json.000000"};
    for (const std::string& c : copies) std::ofstream(dir() / c) << "[\n {\"pa";
    auto left = [&] {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir()))
            if (copies.count(e.path().filename().string())) out.insert(e.path().filename().string());
        return out;
    };
    host.reset();
    {
        OtherHolder other(dir());
        start();
        EXPECT_EQ(clientCreate(handlerObject("h")), CMPI_RC_ERR_FAILED);
        EXPECT_EQ(left(), copies);
        host.reset();
        EXPECT_THROW(start(holding()), WorkingCopyLock::Held);
        EXPECT_EQ(left(), copies);
    }
    start(holding());
    EXPECT_TRUE(left().empty());
    EXPECT_EQ(stored(), std::set<std::string>{"kept"});

    // A host that does not hold the working copy removes them as it writes.
    host.reset();
    for (const std::string& c : copies) std::ofstream(dir() / c) << "[";
    start();
    EXPECT_EQ(left(), copies) << "a start that writes nothing takes no lock";
    EXPECT_EQ(clientCreate(handlerObject("h")), CMPI_RC_OK) << message;
    EXPECT_TRUE(left().empty());
}

TEST_F(KeptFile, TheDirectoryIsTheHostsOwnWhateverTheUmask) {
    const mode_t old = ::umask(0);
    const CMPIrc rc = clientCreate(filterObject("f"));
    ::umask(old);
    ASSERT_EQ(rc, CMPI_RC_OK) << message;
    EXPECT_EQ(fs::status(dir()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(file()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Acting as another user needs root.  A file another user put in place
// (one renamed over the host's, naming principal root) is refused, and
// its subscription delivers nothing; so is a directory of another user.
TEST_F(KeptFile, AnotherUsersFileOrDirectoryIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a file of another user needs root";
    keep(json::array({filterObject("f"), handlerObject("h"), subscriptionObject("f", "h")}));
    ASSERT_EQ(::chown(file().c_str(), 65534, 65534), 0);
    start();
    host->startSuite();
    EXPECT_NE(host->keptObjectsFault().find(file().string() + ": refused: it is owned by user id 65534"),
              std::string::npos)
        << host->keptObjectsFault();
    EXPECT_EQ(reached(), std::vector<std::string>{});
    EXPECT_EQ(clientCreate(handlerObject("mine")), CMPI_RC_ERR_FAILED);

    host.reset();
    ASSERT_EQ(::chown(file().c_str(), 0, 0), 0);
    ASSERT_EQ(::chown(dir().c_str(), 65534, 65534), 0);
    start();
    EXPECT_NE(
        host->keptObjectsFault().find("its directory " + dir().string() + ": it is owned by user id 65534"),
        std::string::npos)
        << host->keptObjectsFault();
    EXPECT_TRUE(stored().empty());
    host.reset();
    ASSERT_NO_THROW(start(holding()));
    EXPECT_NE(host->keptObjectsFault().find(dir().string() + " is refused: it is owned by user id 65534"),
              std::string::npos)
        << "no lock in another user's directory: " << host->keptObjectsFault();
}

// A principal keeps at most its share; a Destination is bounded.
TEST_F(KeptFile, APrincipalsObjectsAndADestinationAreBounded) {
    json many = json::array();
    for (std::size_t i = 0; i < Repository::kMaxKeptPerPrincipal; ++i)
        many.push_back(filterObject("alice-" + std::to_string(i), "alice"));
    keep(many);
    start();
    ASSERT_EQ(stored().size(), Repository::kMaxKeptPerPrincipal);
    EXPECT_EQ(clientCreate(filterObject("one-more", "alice"), "alice"), CMPI_RC_ERR_FAILED);
    EXPECT_NE(message.find("the principal alice keeps 1000 objects in root/interop, the most one may keep"),
              std::string::npos)
        << message;
    EXPECT_EQ(clientCreate(filterObject("bobs", "bob"), "bob"), CMPI_RC_OK) << message;
    EXPECT_EQ(clientDelete(filterPath("alice-0")), CMPI_RC_OK) << message;
    EXPECT_EQ(clientCreate(filterObject("one-more", "alice"), "alice"), CMPI_RC_OK) << message;

    const std::string base = "http://127.0.0.1:5990/";
    auto destination = [&](std::size_t length) {
        json h = handlerObject("long-" + std::to_string(length));
        h["properties"]["Destination"] = base + std::string(length - base.size(), 'x');
        return h;
    };
    EXPECT_EQ(clientCreate(destination(kMaxDestinationBytes + 1), "bob"), CMPI_RC_ERR_INVALID_PARAMETER);
    EXPECT_NE(message.find("the Destination is 2049 bytes long; the host takes one of at most 2048"),
              std::string::npos)
        << message;
    EXPECT_EQ(clientCreate(destination(kMaxDestinationBytes), "bob"), CMPI_RC_OK) << message;
}

// The start takes time in proportion to the objects kept (filters,
// handlers and their subscriptions): each is found through an index, never
// compared with all the others, so four times the objects take about four
// times as long (when each was compared with every other, sixteen times,
// and 10,000 took over a minute; CimomBench's KeptObjectsStart shows them
// in a third of a second).  The shortest of three starts counts.
TEST_F(KeptFile, TheStartTakesTimeInProportionToTheObjectsKept) {
    auto startWith = [&](int groups) {
        host.reset();
        keep(kept::manyObjects(groups));
        std::chrono::steady_clock::duration best = std::chrono::hours(1);
        for (int run = 0; run < 3; ++run) {
            host.reset();
            const auto begin = std::chrono::steady_clock::now();
            start();
            best = std::min(best, std::chrono::steady_clock::now() - begin);
            EXPECT_EQ(host->repositoryContents().size(), static_cast<std::size_t>(groups) * 4);
        }
        return std::chrono::duration<double>(best).count();
    };
    const double some = startWith(250), four = startWith(1000);
    EXPECT_LT(four, 8 * some) << "1,000 objects: " << some << " s, 4,000: " << four << " s";
    EXPECT_EQ(clientCreate(filterObject("one-more", "p0"), "p0"), CMPI_RC_OK) << message;
}
