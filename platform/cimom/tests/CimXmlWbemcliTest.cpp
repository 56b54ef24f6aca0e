// `cimhost serve` asked by Debian's wbemcli: on working copies of both
// reference servers (the suite's plug-ins without the executive, so nothing
// changes between two requests), what wbemcli prints agrees with what
// `cimhost --json` prints for the same request on the same root.  The
// servers that are changed take a users file; the others answer reads only.
#include <crypt.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "CimXmlClient.h"
#include "ExportListener.h"
#include "PathText.h"
#include "RunProgram.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace vrkcimom;

namespace {

const std::string kCimhost = std::string(VRK_BUILD_DIR) + "/bin/cimhost";
const std::string kRegistrations = std::string(VRK_BUILD_DIR) + "/lib/cimom-cimxml";
// Properties that hold the time of the request.
const std::set<std::string> kClockValued = {"LocalDateTime"};

// `cimhost serve` on a working copy of a reference server, stopped with the test.
struct Served {
    fs::path root;
    pid_t pid = -1;
    unsigned port = 0;
    std::string users, log, registrations;

    // `users`: a users file for --users; `log`: where the host logs (at
    // info level), or nowhere; `registrations`: the plug-ins served.
    Served(const std::string& server, const std::string& name, const std::string& users = "",
           const std::string& log = "", const std::string& registrations = kRegistrations)
        : users(users), log(log), registrations(registrations) {
        root = fs::temp_directory_path() / ("cimxml-wbemcli-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root);
        auto init = vrktest::runProgram({kCimhost, "init", root.string(), server});
        if (init.status != 0) throw std::runtime_error("cimhost init failed");
        start();
    }
    // Serves the working copy (again).
    void start() {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe");
        pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives the test
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::setenv("VRK_LOG", log.empty() ? "none" : ("file:" + log).c_str(), 1);
            ::setenv("VRK_LOG_LEVEL", "info", 1);
            std::vector<const char*> argv = {kCimhost.c_str(),      "--root", root.c_str(), "--registrations",
                                             registrations.c_str(), "serve",  "--port",     "0"};
            if (!users.empty()) argv.insert(argv.end(), {"--users", users.c_str()});
            argv.push_back(nullptr);
            ::execv(kCimhost.c_str(), const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        pollfd p{out[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && ::poll(&p, 1, 30000) > 0) {
            char buf[256];
            ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        std::size_t at = line.find("127.0.0.1:");
        if (at == std::string::npos) throw std::runtime_error("cimhost serve did not start: " + line);
        port = static_cast<unsigned>(std::stoul(line.substr(at + 10)));
    }
    void stop() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
        pid = -1;
    }
    ~Served() {
        stop();
        fs::remove_all(root);
    }
    // `credentials`: "user:password" the URL carries, "" for none.
    std::string url(const std::string& object, const std::string& credentials = "") const {
        const std::string user = credentials.empty() ? "" : credentials + "@";
        return "http://" + user + "localhost:" + std::to_string(port) + "/" + object;
    }
};

// The user of the users file of the servers that are changed: without one
// a server answers reads only.
const std::string kOperator = "operator:Ch4nge-it";

// A users file in `dir` that lists `name` with `password`, for the test's
// own eyes only.
std::string usersFile(const fs::path& dir, const std::string& name, const std::string& password) {
    fs::create_directories(dir);
    const std::string path = (dir / "users").string();
    crypt_data data{};
    std::ofstream(path) << name << ":" << ::crypt_r(password.c_str(), "$6$subscriber$", &data) << "\n";
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    return path;
}

// A users file listing kOperator.
std::string operatorUsersFile() {
    const std::string name = kOperator.substr(0, kOperator.find(':'));
    return usersFile(fs::temp_directory_path() / ("cimxml-wbemcli-users-" + std::to_string(::getpid())), name,
                     kOperator.substr(name.size() + 1));
}

std::string run(const std::vector<std::string>& argv) {
    auto r = vrktest::runProgram(argv, {"VRK_LOG=none"});
    return r.out;
}

std::vector<json> cimhost(const Served& s, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {kCimhost,          "--root",        s.root.string(),
                                     "--registrations", s.registrations, "--json"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<json> out;
    std::stringstream in(run(argv));
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(json::parse(line));
    return out;
}

// A path as wbemcli prints it: NS:CLASS.KEY=VALUE,... with strings quoted and
// a reference key as HOST/NS followed by CLASS.KEYS (no colon between).
std::string wbemValue(const KeySpec& k);
std::string wbemPath(const PathSpec& p, bool reference) {
    std::string out = reference ? p.host + "/" + p.ns + p.cls : p.ns + ":" + p.cls;
    for (std::size_t i = 0; i < p.keys.size(); ++i)
        out += (i ? "," : ".") + p.keys[i].name + "=" + wbemValue(p.keys[i]);
    return out;
}
std::string wbemValue(const KeySpec& k) {
    if (k.kind == KeySpec::Kind::Reference) return wbemPath(*k.ref, true);
    if (k.kind == KeySpec::Kind::String) return "\"" + k.text + "\"";
    return k.text;
}

// wbemcli doubles the backslashes of a string it prints (and leaves its
// quotes as they are).
std::string backslashesDoubled(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
}

// A property as wbemcli -t prints it: its name marked [] for an array, &
// for a reference, # for a key, and its value.
std::pair<std::string, std::string> wbemProperty(const std::string& name, const json& v,
                                                 const std::set<std::string>& keys) {
    const std::string type = v["type"];
    const bool array = type.size() > 2 && type.compare(type.size() - 2, 2, "[]") == 0;
    const std::string base = array ? type.substr(0, type.size() - 2) : type;
    std::string mark =
        name + (array ? "[]" : "") + (base == "ref" ? "&" : "") + (keys.count(name) ? "#" : "");
    auto scalar = [&](const json& x) -> std::string {
        if (x.is_null()) return "";
        if (base == "ref") return wbemPath(parsePath(x.get<std::string>()), true);
        if (base == "string") return "\"" + backslashesDoubled(x.get<std::string>()) + "\"";
        if (base == "boolean") return x.get<bool>() ? "TRUE" : "FALSE";
        if (base == "datetime") return x.get<std::string>();
        return x.dump();
    };
    std::string value;
    if (array && v["value"].is_array()) {
        for (std::size_t i = 0; i < v["value"].size(); ++i) value += (i ? "," : "") + scalar(v["value"][i]);
    } else {
        value = scalar(v["value"]);
    }
    return {mark, value};
}

using Properties = std::map<std::string, std::string>;

// cimhost's instances as wbemcli would print them: path (after the
// server's address) to properties.
std::map<std::string, Properties> expected(const std::vector<json>& instances) {
    std::map<std::string, Properties> out;
    for (const json& i : instances) {
        PathSpec path = parsePath(i["path"]);
        std::set<std::string> keys;
        for (const KeySpec& k : path.keys) keys.insert(k.name);
        Properties& props = out[wbemPath(path, false)];
        for (auto it = i["properties"].begin(); it != i["properties"].end(); ++it) {
            if (kClockValued.count(it.key())) continue;
            props.insert(wbemProperty(it.key(), it.value(), keys));
        }
    }
    return out;
}

// wbemcli -nl -t output: a path line, then "-NAME=VALUE" lines.  The path
// is taken from after "HOST/" (the server's address, or the host an
// associated object names).
std::map<std::string, Properties> printed(const std::string& text) {
    std::map<std::string, Properties> out;
    Properties* current = nullptr;
    std::string* value = nullptr;  // the last value, while its quotes are open (a text with a line break)
    auto open = [](const std::string& v) {
        std::size_t quotes = 0;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (v[i] == '"' && (i == 0 || v[i - 1] != '\\')) ++quotes;
        return quotes % 2 == 1;
    };
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (value && open(*value)) {
            *value += "\n" + line;
            continue;
        }
        value = nullptr;
        if (line.empty()) continue;
        if (line[0] == '-' && current) {
            std::size_t eq = line.find('=');
            std::string name = line.substr(1, eq - 1);
            if (kClockValued.count(name.substr(0, name.find_first_of("[&#")))) continue;
            value = &((*current)[name] = line.substr(eq + 1));
        } else {
            current = &out[line.substr(line.find('/') + 1)];
        }
    }
    return out;
}

// What differs between what wbemcli printed and what was expected, one
// line for each instance or property (empty when they agree).
std::string differences(const std::map<std::string, Properties>& got,
                        const std::map<std::string, Properties>& want) {
    std::string out;
    for (const auto& [path, props] : want) {
        auto it = got.find(path);
        if (it == got.end()) {
            out += "missing " + path + "\n";
            continue;
        }
        for (const auto& [name, value] : props) {
            auto p = it->second.find(name);
            if (p == it->second.end())
                out += path + ": no " + name + " (want " + value + ")\n";
            else if (p->second != value)
                out += path + ": " + name + " is " + p->second + ", want " + value + "\n";
        }
        for (const auto& [name, value] : it->second)
            if (!props.count(name)) out += path + ": extra " + name + "=" + value + "\n";
    }
    for (const auto& entry : got)
        if (!want.count(entry.first)) out += "extra " + entry.first + "\n";
    return out;
}

// The properties of the one instance wbemcli printed.
Properties printedOne(const std::string& text) {
    auto all = printed(text);
    return all.size() == 1 ? all.begin()->second : Properties{};
}

std::set<std::string> printedPaths(const std::string& text) {
    std::set<std::string> out;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.insert(line.substr(line.find('/') + 1));
    return out;
}

std::set<std::string> expectedPaths(const std::vector<json>& paths) {
    std::set<std::string> out;
    for (const json& p : paths) out.insert(wbemPath(parsePath(p["path"]), false));
    return out;
}

// A path the way wbemcli takes it: each reference key a local path,
// without host.  In the namespace `ns` when one is given: a client of
// CIM-XML reads an enumerated instance's path, which carries none, in the
// namespace it enumerated.
std::string withLocalReferences(const std::string& path, const std::string& ns = "") {
    PathSpec m = parsePath(path);
    std::string typed = (ns.empty() ? m.ns : ns) + ":" + m.cls;
    for (std::size_t i = 0; i < m.keys.size(); ++i) {
        const KeySpec& k = m.keys[i];
        std::string value = wbemValue(k);
        if (k.kind == KeySpec::Kind::Reference) {
            PathSpec ref = *k.ref;
            ref.host.clear();
            value = formatPath(ref);
        }
        typed += (i ? "," : ".") + k.name + "=" + value;
    }
    return typed;
}

// The indication of test event 101 in an ExportIndication request's body
// (read into `doc`), or none.
pugi::xml_node testEvent(const std::string& body, pugi::xml_document& doc) {
    doc.load_string(body.c_str());
    pugi::xml_node n =
        doc.select_node(
               "/CIM/MESSAGE/SIMPLEEXPREQ/EXPMETHODCALL[@NAME='ExportIndication']/EXPPARAMVALUE[@NAME='NewIndication']/INSTANCE")
            .node();
    // Test event 101 is published with the event id text "1".
    bool is =
        n && n.select_node("PROPERTY[@NAME='EventID']/VALUE[.='1']") &&
        n.select_node(
            "PROPERTY[@NAME='Description']/VALUE[starts-with(., 'This is an Informational Test Event')]");
    return is ? n : pugi::xml_node();
}

bool hasTestEvent(const std::vector<cimxmltest::ExportListener::Got>& got) {
    pugi::xml_document doc;
    for (const auto& one : got)
        if (testEvent(one.body, doc)) return true;
    return false;
}

class Wbemcli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!vrktest::haveProgram("wbemcli")) return;
        standard = new Served("standard", "standard");
        partitionable = new Served("partitionable", "partitionable");
        users = operatorUsersFile();
        changing = new Served("standard", "changing", users);
        changingPartitionable = new Served("partitionable", "changing-partitionable", users);
    }
    static void TearDownTestSuite() {
        delete standard;
        delete partitionable;
        delete changing;
        delete changingPartitionable;
        standard = partitionable = changing = changingPartitionable = nullptr;
        if (!users.empty()) fs::remove_all(fs::path(users).parent_path());
    }
    void SetUp() override {
        if (!standard) GTEST_SKIP() << "wbemcli is not installed (Debian package sblim-wbemcli)";
    }

    static std::string computerSystem(const Served& s) {
        return cimhost(s, {"ein", "root/qzx:VRK_ComputerSystem"}).at(0)["path"];
    }

    static Served* standard;
    static Served* partitionable;
    static Served* changing;
    static Served* changingPartitionable;
    static std::string users;
};

std::string Wbemcli::users;
Served* Wbemcli::standard = nullptr;
Served* Wbemcli::partitionable = nullptr;
Served* Wbemcli::changing = nullptr;
Served* Wbemcli::changingPartitionable = nullptr;

}  // namespace

TEST_F(Wbemcli, InstancesNamesAndAssociationsAgreeWithCimhost) {
    for (Served* s : {standard, partitionable}) {
        SCOPED_TRACE(s->root.string());
        for (const char* cls : {"root/qzx:VRK_ComputerSystem", "root/qzx:VRK_PCIDevice",
                                "root/qzx:VRK_Processor", "root/qzx:VRK_PowerSupply",
                                "root/qzx:VRK_MPMemberOfCollection", "interop:VRK_RegisteredProfile"}) {
            SCOPED_TRACE(cls);
            auto want = expected(cimhost(*s, {"ei", cls}));
            EXPECT_FALSE(want.empty());
            EXPECT_EQ(differences(printed(run({"wbemcli", "-nl", "-t", "ei", s->url(cls)})), want), "");
            EXPECT_EQ(printedPaths(run({"wbemcli", "ein", s->url(cls)})),
                      expectedPaths(cimhost(*s, {"ein", cls})));
        }
        // One instance by its path, with a reference key written the way
        // wbemcli takes it.
        std::string cs = computerSystem(*s);
        auto one = expected(cimhost(*s, {"gi", cs}));
        EXPECT_EQ(differences(printed(run({"wbemcli", "-nl", "-t", "gi", s->url(cs)})), one), "");
        json member = cimhost(*s, {"ein", "root/qzx:VRK_MPMemberOfCollection"}).at(0);
        std::string typed = withLocalReferences(member["path"]);
        EXPECT_EQ(printedOne(run({"wbemcli", "-nl", "-t", "gi", s->url(typed)})),
                  expected(cimhost(*s, {"gi", member["path"]})).begin()->second);

        EXPECT_EQ(differences(printed(run({"wbemcli", "-nl", "-t", "ai", s->url(cs)})),
                              expected(cimhost(*s, {"ai", cs}))),
                  "");
        EXPECT_EQ(printedPaths(run({"wbemcli", "ain", s->url(cs)})), expectedPaths(cimhost(*s, {"ain", cs})));
        EXPECT_EQ(differences(printed(run({"wbemcli", "-nl", "-t", "ri", s->url(cs)})),
                              expected(cimhost(*s, {"ri", cs}))),
                  "");
        EXPECT_EQ(printedPaths(run({"wbemcli", "rin", s->url(cs)})), expectedPaths(cimhost(*s, {"rin", cs})));
        auto filtered = printedPaths(run({"wbemcli", "-ac", "VRK_ComputerSystemPackage", "ain", s->url(cs)}));
        EXPECT_EQ(filtered,
                  expectedPaths(cimhost(*s, {"ain", cs, "--assoc-class", "VRK_ComputerSystemPackage"})));
        EXPECT_FALSE(filtered.empty());
        EXPECT_LT(filtered.size(), expectedPaths(cimhost(*s, {"ain", cs})).size());
    }
}

TEST_F(Wbemcli, ClassesAgreeWithCimhost) {
    // Every class below CIM_Dependency, deep, in the same order.
    std::vector<std::string> names;
    std::stringstream in(run({"wbemcli", "ecn", standard->url("root/qzx:CIM_Dependency")}));
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) names.push_back(line.substr(line.find(':', line.find('/')) + 1));
    std::vector<std::string> want;
    for (const json& c : cimhost(*standard, {"ecn", "root/qzx:CIM_Dependency"})) want.push_back(c["class"]);
    EXPECT_EQ(names, want);
    EXPECT_GT(names.size(), 10u);

    // A class's properties, with the array, reference and key marks (a
    // subclass shows those its public parent declares).
    for (const char* cls :
         {"root/qzx:VRK_ComputerSystem", "root/qzx:QZ_ComputerSystem", "root/qzx:VRK_MPMemberOfCollection"}) {
        SCOPED_TRACE(cls);
        std::string got = run({"wbemcli", "-t", "gc", standard->url(cls)});
        std::set<std::string> printedNames;
        std::stringstream props(got.substr(got.find(' ') + 1));
        std::string item;
        while (std::getline(props, item, ','))
            if (item.find('=') != std::string::npos) printedNames.insert(item.substr(0, item.find('=')));
        json c = cimhost(*standard, {"gc", cls}).at(0);
        std::set<std::string> declared;
        for (auto it = c["properties"].begin(); it != c["properties"].end(); ++it) {
            std::string type = it.value()["type"];
            bool array = type.size() > 2 && type.compare(type.size() - 2, 2, "[]") == 0;
            declared.insert(it.key() + (array ? "[]" : "") + (type.rfind("ref", 0) == 0 ? "&" : "") +
                            (it.value()["key"].get<bool>() ? "#" : ""));
        }
        EXPECT_EQ(printedNames, declared) << got;
        EXPECT_FALSE(declared.empty());
    }
}

// The CIM-XML answer of the server in what wbemcli -dx shows.
std::unique_ptr<pugi::xml_document> answerOf(const std::string& printed) {
    const std::size_t from = printed.rfind("From server: <?xml");
    const std::size_t to = printed.find("</CIM>", from);
    auto doc = std::make_unique<pugi::xml_document>();
    if (from != std::string::npos && to != std::string::npos)
        doc->load_string(printed.substr(from + 13, to + 6 - from - 13).c_str());
    return doc;
}

// A client that works from the classes alone, with every plug-in served:
// wbemcli reads the class before a call and types the arguments it sends
// from it, so "Identify" reaches the drive with the Duration it declares.
// The classes tell an association and an indication apart, every
// reference names its class, and a class no plug-in serves enumerates
// empty.  The call is made by a principal of the users file.
TEST(WbemcliOfTheWholeSuite, ACallTypedFromTheClassReachesThePlugInAndTheClassesSayWhatTheyAre) {
    if (!vrktest::haveProgram("wbemcli"))
        GTEST_SKIP() << "wbemcli is not installed (Debian package sblim-wbemcli)";
    const fs::path dir = fs::temp_directory_path() / ("cimxml-suite-" + std::to_string(::getpid()));
    const std::string users = usersFile(dir, "admin", "Sesame-7f3");
    {
        Served s("standard", "suite", users, "", std::string(VRK_BUILD_DIR) + "/lib/cimom");
        const std::string url = "http://admin:Sesame-7f3@localhost:" + std::to_string(s.port) + "/";
        auto wbemcli = [&](const std::vector<std::string>& args) {
            return vrktest::runProgram(args, {"VRK_LOG=none"});
        };

        const std::string drive = cimhost(s, {"ein", "root/qzx:VRK_KADiskDrive"}).at(0)["path"];
        auto called = wbemcli({"wbemcli", "cm", url + drive, "Identify.Duration=1"});
        EXPECT_NE(called.out.find("Identify: 0"), std::string::npos) << called.out;
        EXPECT_EQ(cimhost(s, {"sim", "get", "array.controllers.0.blink"}).at(0),
                  (json{{"drives", {0}}, {"duration", 10}}));
        // A method the class does not declare reaches no plug-in.
        auto undeclared = wbemcli({"sh", "-c", "exec wbemcli cm \"$0\" NoSuchMethod 2>&1", url + drive});
        EXPECT_NE(undeclared.out.find("(17) CIM_ERR_METHOD_NOT_FOUND"), std::string::npos) << undeclared.out;

        // wbemcli -dx shows the exchange on its standard error.
        auto classOf = [&](const std::string& cls) {
            return answerOf(wbemcli({"sh", "-c", "wbemcli -dx gc '" + url + cls + "' 2>&1"}).out);
        };
        auto driveClass = classOf("root/qzx:VRK_KADiskDrive");
        EXPECT_TRUE(driveClass->select_node(
            "//CLASS/METHOD[@NAME='Identify'][@TYPE='uint32']/PARAMETER[@NAME='Duration'][@TYPE='uint32']"));
        EXPECT_FALSE(driveClass->select_node("//CLASS/QUALIFIER"));
        for (const char* cls : {"root/qzx:VRK_RunningOS", "root/qzx:VRK_IPBindsToEthernetLANEndpoint",
                                "root/qzx:QZ_MemberOfMemoryCollection", "root/qzx:CIM_Dependency",
                                "interop:VRK_PRPBaseServerECTP", "root/qzx:VRK_FCPBaseServerECTP"}) {
            SCOPED_TRACE(cls);
            auto link = classOf(cls);
            EXPECT_TRUE(
                link->select_node("//CLASS/QUALIFIER[@NAME='Association'][@TYPE='boolean'][VALUE='TRUE']"));
            const auto ends = link->select_nodes("//CLASS/PROPERTY.REFERENCE");
            EXPECT_GE(ends.size(), 2u);
            for (const auto& end : ends)
                EXPECT_STRNE(end.node().attribute("REFERENCECLASS").value(), "")
                    << end.node().attribute("NAME").value();
        }
        EXPECT_TRUE(
            classOf("root/qzx:VRK_FanIndication")
                ->select_node("//CLASS/QUALIFIER[@NAME='Indication'][@TYPE='boolean'][VALUE='TRUE']"));
        auto autoStart = classOf("interop:VRK_AutoStartProfileRegistration");
        EXPECT_TRUE(autoStart->select_node("//CLASS/PROPERTY[@NAME='WorkerPollInterval'][@TYPE='uint16']"));

        auto none = wbemcli({"wbemcli", "ei", url + "root/qzx:CIM_AlertIndication"});
        EXPECT_EQ(none.status, 0) << none.out;
        EXPECT_EQ(none.out, "");
    }
    fs::remove_all(dir);
}

TEST_F(Wbemcli, MethodsAndModificationsReachTheProviders) {
    for (Served* s : {changing, changingPartitionable}) {
        SCOPED_TRACE(s->root.string());
        std::string cs = computerSystem(*s);
        // The plug-ins' status post is no client's to make, whoever it is: a
        // client that could post would set the server's health.
        auto refused = vrktest::runProgram(
            {"wbemcli", "cm", s->url(cs, kOperator), "PostStatus.ClassName=VRK_PowerCollection,Status=6"},
            {"VRK_LOG=none"});
        EXPECT_NE(refused.status, 0) << refused.out;
        EXPECT_EQ(refused.out.find("PostStatus: 0"), std::string::npos) << refused.out;
        auto after = printed(run({"wbemcli", "-nl", "-t", "gi", s->url(cs, kOperator)}));
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after.begin()->second["OperationalStatusClassNames[]"].find("\"VRK_PowerCollection\""),
                  std::string::npos);

        // The management processor's "Included" flag, kept in its data store.
        json member = cimhost(*s, {"ein", "root/qzx:VRK_MPMemberOfCollection"}).at(0);
        std::string typed = withLocalReferences(member["path"]);
        run({"wbemcli", "mi", s->url(typed, kOperator), "Included=false"});
        std::ifstream store(s->root / "etc/cim/VRKMPLite.txt");
        std::string stored((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
        EXPECT_NE(stored.find("Name=\"QZX:VRK_ManagementProcessor:1\" 0"), std::string::npos) << stored;
        json got = cimhost(*s, {"gi", member["path"]}).at(0);
        EXPECT_EQ(got["properties"]["Included"]["value"], false);
        EXPECT_EQ(printedOne(run({"wbemcli", "-nl", "-t", "gi", s->url(typed, kOperator)})),
                  expected({got}).begin()->second);
    }
}

// A server without a users file answers any local user's reads and nothing
// else: another user once cleared the management log of 5 entries, and
// could change the "Included" flags.
TEST_F(Wbemcli, WithoutAUsersFileAnotherLocalUserChangesNothing) {
    Served& s = *standard;
    const std::string log = cimhost(s, {"ein", "root/qzx:VRK_RKLRecordLog"}).at(0)["path"];
    auto entries = [&] {
        return printedPaths(run({"wbemcli", "ein", s.url("root/qzx:VRK_RKLLogEntry")})).size();
    };
    ASSERT_EQ(entries(), 5u);
    json member = cimhost(s, {"ein", "root/qzx:VRK_MPMemberOfCollection"}).at(0);
    ASSERT_EQ(cimhost(s, {"gi", member["path"]}).at(0)["properties"]["Included"]["value"], true);
    // Run as another user where the test may become one.
    std::vector<std::string> as;
    if (::geteuid() == 0 && vrktest::haveProgram("setpriv"))
        as = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    auto anonymous = [&](std::vector<std::string> argv) {
        argv.insert(argv.begin(), as.begin(), as.end());
        return vrktest::runProgram(argv, {"VRK_LOG=none"});
    };
    for (const char* method : {"ClearLog", "RepairAll"}) {
        SCOPED_TRACE(method);
        auto r = anonymous({"wbemcli", "cm", s.url(log), method});
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find(std::string(method) + ": 0"), std::string::npos) << r.out;
    }
    auto modified =
        anonymous({"wbemcli", "mi", s.url(withLocalReferences(member["path"])), "Included=false"});
    EXPECT_NE(modified.status, 0) << modified.out;
    EXPECT_EQ(entries(), 5u) << "the log was cleared";
    EXPECT_EQ(cimhost(s, {"gi", member["path"]}).at(0)["properties"]["Included"]["value"], true);
}

TEST_F(Wbemcli, ATestIndicationReachesAListenerAsExportIndication) {
    cimxmltest::ExportListener listener;
    cimxmltest::Client client(changing->port);
    for (const std::string& instance :
         {cimxmltest::filterInstance("wbemcli-test", "SELECT * FROM VRK_BaseServerIndication"),
          cimxmltest::handlerInstance("wbemcli-test",
                                      "http://127.0.0.1:" + std::to_string(listener.port) + "/"),
          cimxmltest::subscriptionInstance("wbemcli-test", "wbemcli-test")}) {
        auto r = client.send(cimxmltest::intrinsic("CreateInstance", "root/interop",
                                                   cimxmltest::param("NewInstance", instance)),
                             cimxmltest::operationHeaders("CreateInstance", "root/interop"), kOperator);
        ASSERT_EQ(cimxmltest::errorCode(*cimxmltest::parse(r.body)), 0) << r.body;
    }
    std::string cs = computerSystem(*changing);
    std::string sent = run({"wbemcli", "cm", changing->url(cs, kOperator), "SendTestIndication.EventID=101"});
    EXPECT_NE(sent.find("SendTestIndication: 0"), std::string::npos) << sent;
    // The base server's worker sends what was queued.
    const std::string autoStart = "root/qzx:VRK_AutoStartBaseServer.ProviderName=\"VRKBaseServer\"";
    run({"wbemcli", "cm", changing->url(autoStart, kOperator), "PerformWork"});
    // The worker's first run sends the start-up event, then the test event.
    auto got = listener.waitUntil(hasTestEvent);
    pugi::xml_document doc;
    pugi::xml_node ind;
    std::string seen;
    for (const auto& one : got) {
        pugi::xml_document each;
        each.load_string(one.body.c_str());
        for (auto e : each.select_nodes("//PROPERTY[@NAME='Summary']/VALUE"))
            seen += std::string(e.node().text().get()) + "; ";
        if (!ind) {
            ind = testEvent(one.body, doc);
            if (ind) {
                EXPECT_EQ(one.exportHeader, "ExportIndication");
            }
        }
    }
    ASSERT_TRUE(ind) << "no ExportIndication of test event 101 arrived; events " << seen;
    EXPECT_STREQ(ind.attribute("CLASSNAME").value(), "VRK_BaseServerIndication");
    EXPECT_TRUE(ind.select_node("PROPERTY[@NAME='IndicationTime'][@TYPE='datetime']"));
    EXPECT_TRUE(ind.select_node(
        "PROPERTY[@NAME='Summary'][@TYPE='string']/VALUE[starts-with(., 'Test Event Id: ')]"));
    EXPECT_TRUE(ind.select_node("PROPERTY[@NAME='PerceivedSeverity'][@TYPE='uint16']/VALUE[.='2']"));
}

TEST(WbemcliWithUsers, OnlyListedCredentialsPassAndNoPasswordIsLogged) {
    if (!vrktest::haveProgram("wbemcli"))
        GTEST_SKIP() << "wbemcli is not installed (Debian package sblim-wbemcli)";
    const fs::path dir = fs::temp_directory_path() / ("cimxml-users-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string users = (dir / "users").string(), log = (dir / "host.log").string();
    // The hash of "Sesame-7f3" in crypt(3) SHA-512 form.
    crypt_data data{};
    const char* hash = ::crypt_r("Sesame-7f3", "$6$wbemclitest$", &data);
    ASSERT_NE(hash, nullptr);
    std::ofstream(users) << "admin:" << hash << "\n";
    fs::permissions(users, fs::perms::owner_read | fs::perms::owner_write);
    {
        Served s("standard", "users", users, log);
        const std::string url = "http://localhost:" + std::to_string(s.port) + "/root/qzx:VRK_ComputerSystem";
        auto as = [&](const std::string& credentials) {
            std::string withUser = url;
            if (!credentials.empty()) withUser.insert(7, credentials + "@");
            return vrktest::runProgram({"wbemcli", "ein", withUser}, {"VRK_LOG=none"});
        };
        const std::string want = "/root/qzx:VRK_ComputerSystem.CreationClassName=\"VRK_ComputerSystem\"";
        for (const char* wrong : {"", "admin:Sesame-7f4", "guest:Sesame-7f3", "admin:"}) {
            SCOPED_TRACE(wrong);
            auto r = as(wrong);
            EXPECT_EQ(r.out.find(want), std::string::npos) << r.out;
            // The server keeps answering.
            EXPECT_NE(as("admin:Sesame-7f3").out.find(want), std::string::npos);
        }
    }
    std::ifstream in(log);
    const std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find("refused the credentials"), std::string::npos) << logged;
    for (const char* secret : {"Sesame-7f3", "Sesame-7f4", hash})
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    fs::remove_all(dir);
}

namespace {

// A served working copy with a users file, and wbemcli's requests to it as
// that user.
struct ServedForSubscriber {
    explicit ServedForSubscriber(const std::string& name)
        : dir(fs::temp_directory_path() / ("cimxml-subscriber-" + std::to_string(::getpid()) + "-" + name)),
          served("standard", name, usersFile(dir, "admin", "Sesame-7f3")) {}
    ~ServedForSubscriber() { fs::remove_all(dir); }

    std::string url(const std::string& object) const {
        return "http://admin:Sesame-7f3@localhost:" + std::to_string(served.port) + "/" + object;
    }
    // `errors`: with what wbemcli says on standard error (the CIM error).
    vrktest::ProgramResult wbemcli(const std::vector<std::string>& args, bool errors = false) const {
        std::vector<std::string> argv = {"wbemcli"};
        if (errors) argv = {"sh", "-c", "exec \"$0\" \"$@\" 2>&1", "wbemcli"};
        argv.insert(argv.end(), args.begin(), args.end());
        return vrktest::runProgram(argv, {"VRK_LOG=none"});
    }
    // wbemcli ci of a filter, a handler or a subscription: wbemcli takes
    // every key in the path, but sends only the properties given.
    vrktest::ProgramResult createFilter(const std::string& name, const std::string& query) const {
        return wbemcli({"ci", url(objectPath("CIM_IndicationFilter", name)),
                        "Name=\"" + name + "\",Query=\"" + query +
                            "\",QueryLanguage=\"WQL\",SourceNamespace=\"root/qzx\""});
    }
    vrktest::ProgramResult createHandler(const std::string& name, const std::string& destination) const {
        return wbemcli({"ci", url(objectPath("CIM_IndicationHandlerCIMXML", name)),
                        "Name=\"" + name + "\",Destination=\"" + destination + "\""});
    }
    vrktest::ProgramResult createSubscription(const std::string& filter, const std::string& handler,
                                              bool errors = false) const {
        const std::string refs = "Filter=localhost/" + made("CIM_IndicationFilter", filter) +
                                 ",Handler=localhost/" + made("CIM_IndicationHandlerCIMXML", handler);
        return wbemcli({"ci", url("root/interop:CIM_IndicationSubscription." + refs), refs}, errors);
    }
    // A filter's or handler's path as the client writes it (its SystemName
    // is the client's guess, which the host does not get) and as the host
    // makes it.
    static std::string objectPath(const std::string& cls, const std::string& name) {
        return "root/interop:" + cls +
               ".SystemCreationClassName=\"CIM_ComputerSystem\",SystemName=\"guess\"," +
               "CreationClassName=\"" + cls + "\",Name=\"" + name + "\"";
    }
    std::string made(const std::string& cls, const std::string& name) const {
        std::string p = objectPath(cls, name);
        return p.replace(p.find("guess"), 5, hostName);
    }

    fs::path dir;
    Served served;
    std::string hostName = cimhost(served, {"sim", "get", "server.hostname"}).at(0).get<std::string>();
};

}  // namespace

// Two filters created with wbemcli, which sends none of the keys the
// object manager owns, are two objects with the keys the host filled in;
// one without its Name, one the host cannot evaluate and a subscription to
// a handler that is not there are refused with their codes.  The filter
// and the handler lead to their subscription and to each other.
TEST(WbemcliSubscriptions, FiltersWithoutKeysAreDistinctAndSubscriptionsJoinTheirEnds) {
    if (!vrktest::haveProgram("wbemcli"))
        GTEST_SKIP() << "wbemcli is not installed (Debian package sblim-wbemcli)";
    ServedForSubscriber s("ci");
    for (const char* name : {"first", "second"}) {
        auto r = s.createFilter(name, "SELECT * FROM CIM_AlertIndication");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(s.made("CIM_IndicationFilter", name)), std::string::npos) << r.out;
    }
    const std::set<std::string> filters = {s.made("CIM_IndicationFilter", "first"),
                                           s.made("CIM_IndicationFilter", "second")};
    EXPECT_EQ(printedPaths(s.wbemcli({"ein", s.url("root/interop:CIM_IndicationFilter")}).out), filters);
    // Another process on the same working copy finds them in its repository.
    EXPECT_EQ(expectedPaths(cimhost(s.served, {"ein", "root/interop:CIM_IndicationFilter"})), filters);

    struct Refused {
        std::vector<std::string> args;
        const char* code;
    };
    const Refused refused[] = {
        {{"ci", s.url(s.objectPath("CIM_IndicationFilter", "third")),
          "Query=\"SELECT * FROM CIM_AlertIndication\""},
         "(4)"},
        {{"ci", s.url(s.objectPath("CIM_IndicationFilter", "fourth")),
          "Name=\"fourth\",QueryLanguage=\"WQL\",Query=\"SELECT * FROM CIM_AlertIndication WHERE PerceivedSeverity = 5\""},
         "(15)"},
        {{"ci", s.url(s.objectPath("CIM_IndicationFilter", "fifth")),
          "Name=\"fifth\",Query=\"SELECT * FROM CIM_AlertIndication\",QueryLanguage=\"DMTF:CQL\""},
         "(14)"},
        {{"ci", s.url(s.objectPath("CIM_IndicationHandlerCIMXML", "far")),
          "Name=\"far\",Destination=\"http://192.0.2.1/\""},
         "(4)"},
    };
    for (const Refused& r : refused) {
        auto got = s.wbemcli(r.args, true);
        EXPECT_NE(got.status, 0) << got.out;
        EXPECT_NE(got.out.find(r.code), std::string::npos) << got.out;
    }
    auto noHandler = s.createSubscription("first", "far", true);
    EXPECT_NE(noHandler.out.find("(4)"), std::string::npos) << noHandler.out;
    EXPECT_EQ(printedPaths(s.wbemcli({"ein", s.url("root/interop:CIM_IndicationFilter")}).out), filters);

    auto handler = s.createHandler("listener", "http://127.0.0.1:9/");
    ASSERT_EQ(handler.status, 0) << handler.out;
    auto subscription = s.createSubscription("first", "listener");
    ASSERT_EQ(subscription.status, 0) << subscription.out;
    const std::string filter = s.url(s.made("CIM_IndicationFilter", "first"));
    const std::string listener = s.url(s.made("CIM_IndicationHandlerCIMXML", "listener"));
    EXPECT_EQ(printedPaths(s.wbemcli({"rin", listener}).out),
              printedPaths(s.wbemcli({"ein", s.url("root/interop:CIM_IndicationSubscription")}).out));
    EXPECT_EQ(printedPaths(s.wbemcli({"rin", filter}).out).size(), 1u);
    EXPECT_EQ(printedPaths(s.wbemcli({"ain", filter}).out),
              (std::set<std::string>{s.made("CIM_IndicationHandlerCIMXML", "listener")}));
    EXPECT_EQ(printedPaths(s.wbemcli({"-ac", "CIM_IndicationSubscription", "ain", listener}).out),
              (std::set<std::string>{s.made("CIM_IndicationFilter", "first")}));
    EXPECT_TRUE(
        printedPaths(s.wbemcli({"ain", s.url(s.made("CIM_IndicationFilter", "second"))}).out).empty());
}

// What a client of CIM-XML reads in the interop namespaces, for every class
// wbemcli finds there (after a client's subscription is made): the names
// of an enumeration are the paths of its instances, and a get of each path
// as the client read it, in the namespace it enumerated, answers the
// instance enumerated.  The profile plug-in's auto-start instance, whose
// path names root/qzx, once answered 6 there.
TEST(WbemcliSubscriptions, InTheInteropNamespacesNamesAreTheEnumerationAndEachGetAnswers) {
    if (!vrktest::haveProgram("wbemcli"))
        GTEST_SKIP() << "wbemcli is not installed (Debian package sblim-wbemcli)";
    ServedForSubscriber s("interop");
    for (const auto& made :
         {s.createFilter("walked", "SELECT * FROM VRK_BaseServerIndication"),
          s.createHandler("walked", "http://127.0.0.1:9/"), s.createSubscription("walked", "walked")})
        ASSERT_EQ(made.status, 0) << made.out;
    std::set<std::string> got;  // the paths a get was asked for, as typed
    for (const std::string ns : {"interop", "root/interop"}) {
        std::stringstream classes(s.wbemcli({"ecn", s.url(ns + ":")}).out);
        std::string line;
        std::size_t walked = 0;
        while (std::getline(classes, line)) {
            if (line.empty()) continue;
            const std::string object = ns + ":" + line.substr(line.find(':', line.find('/')) + 1);
            SCOPED_TRACE(object);
            std::set<std::string> paths;
            std::vector<Properties> instances;  // the keys among the properties tell them apart
            for (const auto& [path, properties] :
                 printed(s.wbemcli({"-nl", "-t", "ei", s.url(object)}).out)) {
                paths.insert(path);
                instances.push_back(properties);
            }
            EXPECT_EQ(printedPaths(s.wbemcli({"ein", s.url(object)}).out), paths);
            for (const json& name : cimhost(s.served, {"ein", object})) {
                const std::string typed = withLocalReferences(name["path"], ns);
                ++walked;
                if (!got.insert(typed).second) continue;
                auto answer = s.wbemcli({"-nl", "-t", "gi", s.url(typed)}, true);
                const Properties answered = printedOne(answer.out);
                EXPECT_FALSE(answered.empty()) << typed << ": " << answer.out;
                EXPECT_NE(std::find(instances.begin(), instances.end(), answered), instances.end())
                    << typed << ": " << answer.out;
            }
        }
        EXPECT_GT(walked, 0u) << ns;
    }
}

// A client's subscription is kept in the working copy: after serve stops
// and starts again on it, a test event reaches the client's listener.
TEST(WbemcliSubscriptions, AClientsSubscriptionDeliversAfterServeStartsAgain) {
    if (!vrktest::haveProgram("wbemcli"))
        GTEST_SKIP() << "wbemcli is not installed (Debian package sblim-wbemcli)";
    cimxmltest::ExportListener listener;
    ServedForSubscriber s("restart");
    for (const auto& made :
         {s.createFilter("restart", "SELECT * FROM VRK_BaseServerIndication"),
          s.createHandler("restart", "http://127.0.0.1:" + std::to_string(listener.port) + "/"),
          s.createSubscription("restart", "restart")})
        ASSERT_EQ(made.status, 0) << made.out;
    s.served.stop();
    s.served.start();
    const std::string cs = cimhost(s.served, {"ein", "root/qzx:VRK_ComputerSystem"}).at(0)["path"];
    auto sent = s.wbemcli({"cm", s.url(cs), "SendTestIndication.EventID=101"});
    EXPECT_NE(sent.out.find("SendTestIndication: 0"), std::string::npos) << sent.out;
    s.wbemcli(
        {"cm", s.url("root/qzx:VRK_AutoStartBaseServer.ProviderName=\"VRKBaseServer\""), "PerformWork"});
    EXPECT_TRUE(hasTestEvent(listener.waitUntil(hasTestEvent)))
        << "no ExportIndication of test event 101 arrived";
}

// A listener's credentials are the deliveries': wbemcli reads a handler's
// Destination with the password masked, before and after a restart, while
// the kept file holds it.  Neither end of a subscription is deleted under
// it: wbemcli di is answered 1, naming the subscription.
TEST(WbemcliSubscriptions, AListenersPasswordIsMaskedAndASubscriptionsEndsStay) {
    if (!vrktest::haveProgram("wbemcli"))
        GTEST_SKIP() << "wbemcli is not installed (Debian package sblim-wbemcli)";
    ServedForSubscriber s("masked");
    for (const auto& made :
         {s.createFilter("masked", "SELECT * FROM VRK_BaseServerIndication"),
          s.createHandler("masked", "http://u:p@127.0.0.1:9/"), s.createSubscription("masked", "masked")})
        ASSERT_EQ(made.status, 0) << made.out;
    for (bool restarted : {false, true}) {
        SCOPED_TRACE(restarted ? "after a restart" : "as made");
        const std::string filter = s.url(s.made("CIM_IndicationFilter", "masked"));
        const std::string handler = s.url(s.made("CIM_IndicationHandlerCIMXML", "masked"));
        for (const std::vector<std::string>& read :
             {std::vector<std::string>{"-nl", "ei", s.url("root/interop:CIM_IndicationHandler")},
              {"-nl", "gi", handler},
              {"-nl", "ai", filter}}) {
            const std::string got = s.wbemcli(read).out;
            EXPECT_NE(got.find("-Destination=\"http://u:***@127.0.0.1:9/\""), std::string::npos) << got;
            EXPECT_EQ(got.find("u:p@"), std::string::npos) << got;
        }
        for (const std::string& end : {filter, handler}) {
            auto refused = s.wbemcli({"di", end}, true);
            EXPECT_NE(refused.out.find("(1) CIM_ERR_FAILED: the subscription CIM_IndicationSubscription"),
                      std::string::npos)
                << refused.out;
        }
        EXPECT_EQ(
            printedPaths(s.wbemcli({"ein", s.url("root/interop:CIM_IndicationSubscription")}).out).size(),
            1u);
        s.served.stop();
        s.served.start();
    }
    std::ifstream in(s.served.root / "var/lib/cimhost/root-interop.json");
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find("http://u:p@127.0.0.1:9/"), std::string::npos);
}
