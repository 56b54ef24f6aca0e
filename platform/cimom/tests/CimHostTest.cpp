// cimhost as a person and a script use it: a separate process per run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CommandHelp.h"
#include "CommandLine.h"
#include "KeptObjects.h"
#include "PathText.h"
#include "Utf8Text.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Outcome {
    int rc;
    std::string out, err;
};

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class CimHost : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cimhost-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs cimhost with the host's classes and the test plug-in registered,
    // and no other plug-in of the build.
    Outcome cimhost(const std::vector<std::string>& args, const std::string& input = "") {
        return run(" --registrations " + quote(std::string(VRK_BUILD_DIR) + "/lib/cimom-hosttest"), args,
                   input);
    }
    // Runs cimhost with the plug-ins of the build, as a person does.
    Outcome suite(const std::vector<std::string>& args) { return run("", args, ""); }

    Outcome run(const std::string& registrations, const std::vector<std::string>& args,
                const std::string& input) {
        std::string cmd = env_ + quote(std::string(VRK_BUILD_DIR) + "/bin/cimhost") + registrations;
        for (const std::string& a : args) cmd += " " + quote(a);
        if (!input.empty()) {
            std::ofstream(dir_ / "stdin") << input;
            cmd += " < " + quote((dir_ / "stdin").string());
        }
        cmd += " > " + quote((dir_ / "out").string()) + " 2> " + quote((dir_ / "err").string());
        int status = std::system(cmd.c_str());
        return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir_ / "out"),
                       slurp(dir_ / "err")};
    }

    // Runs cimhost with the test plug-in's registrations and `args` as they
    // are, without a shell, so one argument may be as long as the system
    // takes (a shell's command line holds them all in one).
    Outcome direct(const std::vector<std::string>& args, const std::string& input = "") {
        const std::string program = std::string(VRK_BUILD_DIR) + "/bin/cimhost";
        const std::string registrations = std::string(VRK_BUILD_DIR) + "/lib/cimom-hosttest";
        std::vector<const char*> argv = {program.c_str(), "--registrations", registrations.c_str()};
        for (const std::string& a : args) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        std::ofstream(dir_ / "stdin") << input;
        const std::string in = (dir_ / "stdin").string(), out = (dir_ / "out").string(),
                          err = (dir_ / "err").string();
        pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(::open(in.c_str(), O_RDONLY), 0);
            ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
            ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            ::execv(program.c_str(), const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir_ / "out"),
                       slurp(dir_ / "err")};
    }

    std::vector<json> lines(const std::string& text) {
        std::vector<json> out;
        std::stringstream in(text);
        std::string line;
        while (std::getline(in, line))
            out.push_back(json::parse(line));  // throws on anything that is not JSON
        return out;
    }

    fs::path dir_;
    std::string env_;  // "NAME=value " words put before the program
};

const char* kElement1 = "root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=\"e1\"";

// "2026-01-01T00:00:00.000Z INFO VRKExecutive: ..." -> milliseconds since 1970.
long long logStamp(const std::string& line) {
    std::tm t{};
    int ms = 0;
    if (std::sscanf(line.c_str(), "%d-%d-%dT%d:%d:%d.%dZ", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour,
                    &t.tm_min, &t.tm_sec, &ms) != 7)
        return -1;
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    return static_cast<long long>(timegm(&t)) * 1000 + ms;
}

}  // namespace

TEST_F(CimHost, JsonOutputParsesAndItsPathsRoundTrip) {
    Outcome names = cimhost({"--json", "ein", "root/qzx:VRKTest_Element"});
    ASSERT_EQ(names.rc, 0) << names.err;
    auto paths = lines(names.out);
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths[0]["keys"]["Name"], json({{"type", "string"}, {"value", "e0"}}));
    for (const json& p : paths) {
        std::string text = p["path"];
        EXPECT_EQ(vrkcimom::formatPath(vrkcimom::parsePath(text)), text);
        Outcome got = cimhost({"--json", "gi", text});
        ASSERT_EQ(got.rc, 0) << got.err;
        auto inst = lines(got.out);
        ASSERT_EQ(inst.size(), 1u);
        EXPECT_EQ(inst[0]["path"], text);
        EXPECT_EQ(inst[0]["class"], p["class"]);
    }
    Outcome all = cimhost({"--json", "ei", "root/qzx:VRKTest_Element"});
    auto instances = lines(all.out);
    ASSERT_EQ(instances.size(), 4u);
    EXPECT_EQ(instances[1]["properties"]["Number"], json({{"type", "uint32"}, {"value", 1}}));
    EXPECT_EQ(instances[1]["properties"]["Values"], json({{"type", "uint16[]"}, {"value", {1, nullptr, 7}}}));
}

TEST_F(CimHost, ErrorsGoToStderrWithTheCodeAndNothingIsPrinted) {
    struct Case {
        std::vector<std::string> args;
        int rc;
        const char* message;
    } cases[] = {
        {{"gi", "root/qzx"}, 2, "bad path \"root/qzx\": expected NAMESPACE:CLASS"},
        {{"gi", "root/qzx:VRKTest_Element.Name=e1"}, 2, "is not a number or boolean"},
        {{"ei", "root/qzx:VRKTest_Nothing"}, 1, "CMPI error 5 (CMPI_RC_ERR_INVALID_CLASS)"},
        {{"gi", "root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=\"e9\""},
         1,
         "CMPI error 6 (CMPI_RC_ERR_NOT_FOUND)"},
        {{"cm", kElement1, "Fail"}, 1, "CMPI error 1 (CMPI_RC_ERR_FAILED): the test method failed"},
        {{"ai", kElement1, "--role"}, 2, "option --role needs a value"},
        {{"cm", kElement1, "Echo", "Text=uint8:300"}, 1, "\"300\" is not a uint8 value"},
        {{"cm", kElement1, "NoSuchMethod"},
         1,
         "CMPI error 17 (CMPI_RC_ERR_METHOD_NOT_FOUND): root/qzx:VRKTest_Element declares no method NoSuchMethod (its methods: Echo, Principal, Fail, Send)"},
    };
    for (const Case& c : cases) {
        Outcome r = cimhost(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Bad input is refused whole, with a message that says what is wrong and a
// non-zero exit, never cut short or taken for something else.
TEST_F(CimHost, BadInputIsRefusedWithAClearMessage) {
    const std::string element = "root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int rc;
        const char* message;
    } cases[] = {
        {{"--script", dir_.string()}, "", 2, "it is a directory"},
        {{"--script", "-"},
         "gi '" + element + "\"e1" + std::string(1, '\0') + "junk\"'\n",
         2,
         "stdin:1: the line holds a NUL byte"},
        {{"gi", element + "\"e\x01\""}, "", 2, "control character in the value of key Name"},
        {{"gi", element + "\"e\n1\""}, "", 2, "control character in the value of key Name"},
        {{"sim", "get", "nosuch.value"},
         "",
         1,
         "no value at nosuch.value: the server has no sim/nosuch.json"},
        {{"sim", "get", "nosuch"}, "", 1, "no value at nosuch: the server has no sim/nosuch.json"},
        {{"sim", "get", "host.nosuchkey"}, "", 1, "no value at host.nosuchkey (host has the members: "},
        {{"sim", "get", "host.classes.9"},
         "",
         1,
         "no value at host.classes.9 (host.classes has the members: "},
        {{"sim", "get", "fans.list.7.status"},
         "",
         1,
         "no value at fans.list.7.status (fans.list holds 7 elements, 0 to 6)"},
        {{"sim", "get", "fans.comment.x"},
         "",
         1,
         "no value at fans.comment.x (fans.comment is a single value)"},
        {{"sim", "get", "server.nosuch"},
         "",
         1,
         "no value at server.nosuch (sim/server.conf has no setting nosuch)"},
        {{"sim", "get", "host.repository.99999999999999999999"}, "", 1, "is out of range"},
        {{"sim", "get", "host..x"}, "", 1, "has an empty part"},
        {{"sim", "get", "host.a\x01"}, "", 1, "control character"},
        {{"sim", "get", "server"}, "", 1, "server keys name one setting"},
        {{"sim", "set", "server.hostname", "a\nhostname=other"}, "", 2, "the value holds a line break"},
        {{"sim", "set", "testplugin.count", "3\r"}, "", 2, "the value holds a line break"},
        {{"cm", kElement1, "Echo", "Text=foo:1"}, "", 1, "unknown type \"foo\" in \"foo:1\""},
        // Over CIM-XML a parameter given twice is refused with 4: here at once.
        {{"cm", kElement1, "Echo", "Text=a", "text=b"}, "", 2, "cm: argument text is given twice"},
        {{"--script", "-"},
         "cm '" + std::string(kElement1) + "' Echo Text=a Text=a\n",
         2,
         "stdin:1: cm: argument Text is given twice"},
        {{"mi", kElement1, "Number=1", "Number=2"}, "", 2, "mi: property Number is given twice"},
        // Only the inputs a method declares are given to it.
        {{"cm", kElement1, "Echo", "Text=a", "bogus=1"},
         "",
         2,
         "cm: Echo declares no argument bogus (Echo(string Text))"},
        {{"cm", kElement1, "principal", "Principal=x"},
         "",
         2,
         "cm: Principal hands Principal back and takes no such argument (Principal(out string Principal))"},
    };
    for (const Case& c : cases) {
        Outcome r = cimhost(c.args, c.input);
        const std::string what = c.args[0] + " " + c.args.back();
        EXPECT_EQ(r.rc, c.rc) << what << ": " << r.err;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << what << ": " << r.err;
    }

    // What looks like a type only by chance is still text when it is one.
    Outcome text = cimhost({"cm", kElement1, "Echo", "Text=string:foo:1"});
    EXPECT_EQ(text.out, "ReturnValue = 0;\nText = \"foo:1\";\n") << text.err;
    Outcome url = cimhost({"cm", kElement1, "Echo", "Text=https://depot.example/x"});
    EXPECT_EQ(url.out, "ReturnValue = 0;\nText = \"https://depot.example/x\";\n") << url.err;

    Outcome help = cimhost({"--help"});
    EXPECT_EQ(help.rc, 0);
    EXPECT_EQ(help.out.rfind("usage: cimhost", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("cimhost help VERB"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

TEST_F(CimHost, MofLikeTextAndMethodResults) {
    Outcome got = cimhost({"gi", kElement1});
    ASSERT_EQ(got.rc, 0) << got.err;
    EXPECT_NE(got.out.find("instance of VRKTest_Element {\n"), std::string::npos) << got.out;
    EXPECT_NE(got.out.find("    Flag = FALSE;\n    Name = \"e1\";\n    Number = 1;\n"), std::string::npos)
        << got.out;
    EXPECT_NE(got.out.find("    Values = {1, NULL, 7};\n};\n"), std::string::npos) << got.out;

    Outcome echo = cimhost({"cm", kElement1, "Echo", "Text=hi there"});
    ASSERT_EQ(echo.rc, 0) << echo.err;
    EXPECT_EQ(echo.out, "ReturnValue = 0;\nText = \"hi there\";\n");

    Outcome assoc = cimhost({"ain", kElement1, "--assoc-class", "CIM_Dependency", "--role", "Dependent"});
    ASSERT_EQ(assoc.rc, 0) << assoc.err;
    EXPECT_EQ(assoc.out, "root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=\"e0\"\n");
}

// A filter class is taken as the hint for a misspelt one prints it, in the
// request's namespace; a class of another namespace is still no class there.
TEST_F(CimHost, AFilterClassIsTakenAsTheHintsPrintIt) {
    Outcome misspelt = cimhost({"ain", kElement1, "--result-class", "VRKTest_Elemnt"});
    EXPECT_EQ(misspelt.rc, 1);
    const std::string hint = "(nearest registered: ";
    const std::size_t at = misspelt.err.find(hint);
    ASSERT_NE(at, std::string::npos) << misspelt.err;
    const std::string printed =
        misspelt.err.substr(at + hint.size(), misspelt.err.find_first_of(",)", at) - at - hint.size());
    EXPECT_EQ(printed, "root/qzx:VRKTest_Element");
    const std::string want = "root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=\"e0\"\n";
    for (const std::vector<std::string>& filter :
         {std::vector<std::string>{"--result-class", printed},
          {"--assoc-class", "ROOT/QZX:CIM_Dependency", "--result-class", "VRKTest_Element"},
          {"--assoc-class", "CIM_Dependency"}}) {
        std::vector<std::string> args = {"ain", kElement1, "--role", "Dependent"};
        args.insert(args.end(), filter.begin(), filter.end());
        Outcome got = cimhost(args);
        EXPECT_EQ(got.rc, 0) << filter[1] << ": " << got.err;
        EXPECT_EQ(got.out, want) << filter[1];
    }
    Outcome elsewhere = cimhost({"ain", kElement1, "--assoc-class", "interop:CIM_Dependency"});
    EXPECT_EQ(elsewhere.rc, 1);
    EXPECT_NE(elsewhere.err.find("CMPI error 5"), std::string::npos) << elsewhere.err;
    EXPECT_EQ(elsewhere.out, "");
}

TEST_F(CimHost, ScriptRunsVerbsInOneProcessAndStopsAtTheFirstError) {
    std::string script = std::string("mi '") + kElement1 +
                         "' Number=42   # typed as the instance's uint32\n" + "gi '" + kElement1 + "'\n" +
                         "ei root/qzx:VRKTest_Nothing\n" + "classes\n";
    Outcome r = cimhost({"--script", "-"}, script);
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.out.find("Number = 42;"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("root/qzx\n"), std::string::npos) << "the line after the error ran";
    EXPECT_NE(r.err.find("stdin:3: CMPI error 5"), std::string::npos) << r.err;
}

// A script read from a pipe may come from a program that waits for each
// answer before it writes the next line: every answer reaches it at once,
// served alone or beside others.
TEST_F(CimHost, ScriptFromAPipeGetsEachAnswerBeforeItsNextLine) {
    for (const char* jobs : {"1", "4"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        int toHost[2], fromHost[2];
        ASSERT_EQ(::pipe(toHost), 0);
        ASSERT_EQ(::pipe(fromHost), 0);
        const std::string program = std::string(VRK_BUILD_DIR) + "/bin/cimhost";
        const std::string registrations = std::string(VRK_BUILD_DIR) + "/lib/cimom-hosttest";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(toHost[0], 0);
            ::dup2(fromHost[1], 1);
            for (int fd : {toHost[0], toHost[1], fromHost[0], fromHost[1]}) ::close(fd);
            ::setenv("VRK_LOG", "none", 1);
            ::execl(program.c_str(), program.c_str(), "--registrations", registrations.c_str(), "--jobs",
                    jobs, "--script", "-", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toHost[0]);
        ::close(fromHost[1]);
        std::string out;
        // Gives one line, then reads until the answer so far holds `expected`
        // (a minute at most).
        auto ask = [&](const std::string& line, const std::string& expected) {
            const std::size_t from = out.size();
            EXPECT_EQ(::write(toHost[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (out.find(expected, from) == std::string::npos &&
                   std::chrono::steady_clock::now() < deadline) {
                pollfd p{fromHost[0], POLLIN, 0};
                if (::poll(&p, 1, 1000) <= 0) continue;
                char chunk[4096];
                const ssize_t n = ::read(fromHost[0], chunk, sizeof chunk);
                if (n <= 0) break;
                out.append(chunk, static_cast<std::size_t>(n));
            }
            return out.find(expected, from) != std::string::npos;
        };
        EXPECT_TRUE(ask("ei root/qzx:VRKTest_Element\n", "Name = \"s0\";")) << out;
        EXPECT_TRUE(ask("gi '" + std::string(kElement1) + "'\n", "Name = \"e1\";")) << out;
        EXPECT_TRUE(ask("ein root/qzx:VRKTest_Element\n", "Name=\"s0\"\n")) << out;
        ::close(toHost[1]);
        char rest[4096];
        while (::read(fromHost[0], rest, sizeof rest) > 0) {
        }
        ::close(fromHost[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// With --jobs, consecutive reads are served at once, yet the script's
// output is that of its lines one after another: every answer in its
// place, a change between reads seen by the reads after it only.
TEST_F(CimHost, ConcurrentScriptAnswersInOrderAndChangesActBetweenReads) {
    env_ = "VRK_LOG=none ";
    const std::string srv = (dir_ / "srv").string();
    const std::string e1 = std::string("'") + kElement1 + "'";
    // clang-format off
    const std::string script = "ei root/qzx:VRKTest_Element\n"
                               "ei root/cimv2:VMware_HypervisorSoftwareIdentity\n"
                               "ain " + e1 + " --assoc-class VRKTest_Peers\n"
                               "ecn root/qzx\n"
                               "ei root/interop:CIM_IndicationFilter\n"
                               "sim set testplugin.count 5\n"
                               "ein root/qzx:VRKTest_Element\n"
                               "ri " + e1 + "\n"
                               "classes\n"
                               "mi " + e1 + " Number=42\n"
                               "gi " + e1 + "\n"
                               "ei root/qzx:VRKTest_Element\n"
                               "gc root/qzx:VRKTest_Element\n";
    // clang-format on
    auto runOn = [&](const char* jobs) {
        fs::remove_all(srv);
        EXPECT_EQ(cimhost({"init", srv}).rc, 0);
        return cimhost({"--root", srv, "--jobs", jobs, "--script", "-"}, script);
    };
    const Outcome serial = runOn("1");
    ASSERT_EQ(serial.rc, 0) << serial.err;
    // The change is seen by the lines after it, and only by them.
    const std::string e4 = "VRKTest_Element\",Name=\"e4\"";
    const std::size_t changed = serial.out.find(e4);
    ASSERT_NE(changed, std::string::npos) << serial.out;
    EXPECT_EQ(serial.out.find("Name = \"e3\";"), serial.out.rfind("Name = \"e3\";"))
        << "only the last ei has e3";
    EXPECT_LT(serial.out.find("Name = \"e2\";"), changed);
    EXPECT_NE(serial.out.find("Number = 42;"), std::string::npos);
    for (int round = 0; round < 4; ++round) {
        const Outcome concurrent = runOn("4");
        EXPECT_EQ(concurrent.rc, 0) << concurrent.err;
        EXPECT_EQ(concurrent.err, "");
        ASSERT_EQ(concurrent.out, serial.out) << "round " << round;
    }
}

// A failure among concurrent reads ends the script where it stands: the
// answers before it, its message and code, nothing of the lines after it.
TEST_F(CimHost, ConcurrentScriptStopsAtTheFirstFailureAsASerialOneDoes) {
    env_ = "VRK_LOG=none ";
    const std::string e1 = std::string("'") + kElement1 + "'";
    const std::string missing =
        "'root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=\"e9\"'";
    struct Case {
        const char* what;
        std::string script;
        int rc;
        const char* message;
    } cases[] = {
        {"a read that fails",
         "ei root/qzx:VRKTest_Element\nein root/qzx:VRKTest_Element\nei root/qzx:VRKTest_Nothing\n"
         "ei root/cimv2:VMware_HypervisorSoftwareIdentity\nein root/qzx:VRKTest_Container\n",
         1, "stdin:3: CMPI error 5"},
        {"a get of no instance, then a bad line", "ei root/qzx:VRKTest_Element\ngi " + missing + "\nbogus\n",
         1, "stdin:2: CMPI error 6"},
        {"a bad line after reads", "ei root/qzx:VRKTest_Element\nain " + e1 + "\nrin " + e1 + "\nbogus\n", 2,
         "stdin:4: unknown verb \"bogus\""},
        {"a bad path among reads",
         "ein root/qzx:VRKTest_Element\ngi root/qzx\nein root/qzx:VRKTest_Container\n", 2,
         "stdin:2: bad path"},
        {"a method that fails between reads",
         "ei root/qzx:VRKTest_Element\nein root/qzx:VRKTest_Container\ncm " + e1 +
             " Fail\nei root/qzx:VRKTest_Element\n",
         1, "stdin:3: CMPI error 1 (CMPI_RC_ERR_FAILED): the test method failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome serial = cimhost({"--script", "-"}, c.script);
        EXPECT_EQ(serial.rc, c.rc);
        EXPECT_NE(serial.err.find(c.message), std::string::npos) << serial.err;
        EXPECT_EQ(std::count(serial.err.begin(), serial.err.end(), '\n'), 1) << serial.err;
        for (int round = 0; round < 3; ++round) {
            const Outcome concurrent = cimhost({"--jobs", "4", "--script", "-"}, c.script);
            EXPECT_EQ(concurrent.rc, serial.rc);
            EXPECT_EQ(concurrent.err, serial.err);
            EXPECT_EQ(concurrent.out, serial.out);
        }
    }
}

// A script file's libraries are opened ahead while the host starts; a
// library that cannot be opened still fails the line that reaches it, with
// the loader's reason, as when it is opened by that line (a script on
// stdin opens only its first line's library ahead).  A script that ends
// early, or restarts the host, while libraries are being opened ends as it
// would anyway.
TEST_F(CimHost, ScriptFileFailsWhereALibraryCannotLoadAndEndsCleanlyWhileLibrariesOpen) {
    env_ = "VRK_LOG=none ";
    const fs::path broken = dir_ / "broken";
    fs::create_directories(broken);
    const std::string missing = (broken / "libVRKNoSuchProvider.so").string();
    std::ofstream(broken / "broken.reg") << "root/qzx  VRKBroken_Missing  " << missing << "  VRKBroken  I\n";
    std::ofstream(broken / "broken.schema") << "root/qzx  VRKBroken_Missing  -\n";
    const std::string hostTest =
        " --registrations " + quote(std::string(VRK_BUILD_DIR) + "/lib/cimom-hosttest");
    const std::string withBroken = hostTest + " --registrations " + quote(broken.string());
    const fs::path script = dir_ / "script";
    struct Case {
        const char* what;
        std::string registrations;
        std::string lines;
        int rc;
        std::string message;
    } cases[] = {
        {"a library that cannot be opened", withBroken,
         "ei root/qzx:VRKTest_Element\nei root/qzx:VRKBroken_Missing\nei root/qzx:VRKTest_Container\n", 1,
         "stdin:2: CMPI error 1 (CMPI_RC_ERR_FAILED): cannot load " + missing + ": " + missing +
             ": cannot open shared object file"},
        {"a bad line while libraries open", withBroken,
         "ei root/qzx:VRKTest_Element\nbogus\nei root/qzx:VRKBroken_Missing\n", 2,
         "stdin:2: unknown verb \"bogus\""},
        // The suite's start loads every plug-in: no broken one here.
        {"a restart of the host", hostTest,
         "ein root/qzx:VRKTest_Container\nrun --simulated-seconds 0\nein root/qzx:VRKTest_Element\n", 0,
         "no executive is registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(script) << c.lines;
        const Outcome onStdin = run(c.registrations, {"--script", "-"}, c.lines);
        EXPECT_EQ(onStdin.rc, c.rc);
        EXPECT_NE(onStdin.err.find(c.message), std::string::npos) << onStdin.err;
        EXPECT_EQ(std::count(onStdin.err.begin(), onStdin.err.end(), '\n'), 1) << onStdin.err;
        EXPECT_FALSE(onStdin.out.empty());
        for (const char* jobs : {"1", "4"}) {
            const Outcome fromFile = run(c.registrations, {"--jobs", jobs, "--script", script.string()}, "");
            EXPECT_EQ(fromFile.rc, onStdin.rc) << jobs;
            EXPECT_EQ(fromFile.out, onStdin.out) << jobs;
            std::string err = fromFile.err;
            const std::size_t at = err.find(script.string());
            if (at != std::string::npos) err.replace(at, script.string().size(), "stdin");
            EXPECT_EQ(err, onStdin.err) << jobs;
        }
    }
}

TEST_F(CimHost, WorkingCopyKeepsStateBetweenRuns) {
    std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(cimhost({"init", srv}).rc, 0);
    ASSERT_EQ(cimhost({"--root", srv, "sim", "set", "testplugin.count", "5"}).rc, 0);
    Outcome count = cimhost({"--root", srv, "sim", "get", "testplugin.count"});
    EXPECT_EQ(count.out, "5\n");
    Outcome names = cimhost({"--root", srv, "ein", "root/qzx:VRKTest_Element"});
    EXPECT_EQ(std::count(names.out.begin(), names.out.end(), '\n'), 6);
    // Without --root a fresh copy of the built-in server is used.
    Outcome fresh = cimhost({"ein", "root/qzx:VRKTest_Element"});
    EXPECT_EQ(std::count(fresh.out.begin(), fresh.out.end(), '\n'), 4);
    Outcome classes = cimhost({"classes"});
    EXPECT_NE(classes.out.find("root/interop\n    CIM_IndicationFilter"), std::string::npos) << classes.out;
    Outcome run = cimhost({"--root", srv, "run", "--seconds", "0"});
    EXPECT_EQ(run.rc, 0) << run.err;
}

// The names an enumeration prints, reference keys included, are paths a
// person can give back: to get, to modify, in text or JSON form, and with
// the references' host left out.
TEST_F(CimHost, AssociationPathsFromAnEnumerationAreUsableAgain) {
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(suite({"init", srv}).rc, 0);
    std::string hostName = suite({"--root", srv, "sim", "get", "server.hostname"}).out;
    ASSERT_FALSE(hostName.empty());
    hostName.pop_back();
    const std::string host = "//" + hostName + "/";
    struct Case {
        const char* cls;
        bool json;
    } cases[] = {
        {"VRK_MPMemberOfCollection", false},
        {"VRK_MPMemberOfCollection", true},
        {"VRK_RunningOS", false},
        {"VRK_InstalledOS", true},
        {"VRK_ComputerSystemPackage", false},
        {"VRK_VRKInstalledSoftwareIdentity", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        std::vector<std::string> ein = {"--root", srv, "ein", std::string("root/qzx:") + c.cls};
        if (c.json) ein.insert(ein.begin(), "--json");
        Outcome names = suite(ein);
        ASSERT_EQ(names.rc, 0) << names.err;
        std::string path = names.out.substr(0, names.out.find('\n'));
        if (c.json) {
            json line = json::parse(path);
            for (const auto& k : line["keys"].items()) EXPECT_EQ(k.value()["type"], "ref") << k.key();
            path = line["path"];
        }
        ASSERT_NE(path.find("=\"" + host + "root/qzx:"), std::string::npos) << path;
        EXPECT_EQ(vrkcimom::formatPath(vrkcimom::parsePath(path)), path);
        // As printed, and as a person types it: references without their host.
        std::string typed = path;
        for (std::size_t at; (at = typed.find(host)) != std::string::npos;) typed.erase(at, host.size());
        for (const std::string& p : {path, typed}) {
            Outcome got = suite({"--json", "--root", srv, "gi", p});
            ASSERT_EQ(got.rc, 0) << p << "\n" << got.err;
            EXPECT_EQ(json::parse(got.out)["path"], path);
        }
    }
}

TEST_F(CimHost, IncludedFlagOfTheManagementProcessorIsModifiedByItsPrintedPath) {
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(suite({"init", srv}).rc, 0);
    Outcome names = suite({"--root", srv, "ein", "root/qzx:VRK_MPMemberOfCollection"});
    ASSERT_EQ(names.rc, 0) << names.err;
    const std::string path = names.out.substr(0, names.out.find('\n'));
    Outcome before = suite({"--root", srv, "gi", path});
    ASSERT_EQ(before.rc, 0) << before.err;
    EXPECT_NE(before.out.find("    Included = TRUE;\n"), std::string::npos) << before.out;
    EXPECT_EQ(suite({"--root", srv, "sim", "get", "bmc.romvars.ZKHVM3"}).out, "ff\n");

    Outcome mi = suite({"--root", srv, "mi", path, "Included=false"});
    ASSERT_EQ(mi.rc, 0) << mi.err;
    EXPECT_EQ(mi.out, "");
    Outcome after = suite({"--root", srv, "gi", path});
    ASSERT_EQ(after.rc, 0) << after.err;
    EXPECT_NE(after.out.find("    Included = FALSE;\n"), std::string::npos) << after.out;
    // The plug-in keeps the flag in its data store and in the ROM variable.
    const std::string store = slurp(fs::path(srv) / "etc/cim/VRKMPLite.txt");
    EXPECT_EQ(store.substr(store.size() - 4), " 0\r\n") << store;
    EXPECT_EQ(suite({"--root", srv, "sim", "get", "bmc.romvars.ZKHVM3"}).out, "fe\n");
}

namespace {

// Lines of `text` that contain `needle`.
std::size_t linesWith(const std::string& text, const std::string& needle) {
    std::size_t n = 0;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) n += line.find(needle) != std::string::npos;
    return n;
}

bool hasControlBytes(const std::string& text) {
    for (char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) return true;
    return false;
}

}  // namespace

// Text from the hardware whatever its bytes: printed as valid JSON (bad bytes
// as U+FFFD) and as text with control bytes escaped, and no request fails
// for it.
TEST_F(CimHost, TextFromHardwareIsPrintedWhateverItsBytes) {
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(suite({"init", srv}).rc, 0);
    // A byte that is no UTF-8 in the SMBIOS product name.
    Outcome plain = suite({"--root", srv, "--json", "ei", "root/qzx:VRK_ComputerSystem"});
    ASSERT_EQ(plain.rc, 0) << plain.err;
    const std::string model = lines(plain.out).at(0)["properties"]["Model"]["value"];
    ASSERT_GT(model.size(), 3u);
    std::string expectedModel = model;
    expectedModel.replace(2, 1, "\xEF\xBF\xBD");
    {
        const fs::path table = fs::path(srv) / "vmfs/devices/char/mem/smbios";
        std::string bytes = slurp(table);
        std::size_t at = bytes.find(model);
        ASSERT_NE(at, std::string::npos);
        bytes[at + 2] = '\xFF';
        std::ofstream(table, std::ios::binary) << bytes;
    }
    ASSERT_EQ(suite({"--root", srv, "sim", "set", "server.hostname", "host\xC3"}).rc, 0);
    ASSERT_EQ(
        suite({"--root", srv, "sim", "set", "mp.processors.0.hostName", "\"mp\\u0007bell\\u001b[0m\""}).rc,
        0);

    for (const char* cls : {"VRK_ComputerSystem", "VRK_ManagementProcessor"}) {
        Outcome js = suite({"--root", srv, "--json", "ei", std::string("root/qzx:") + cls});
        ASSERT_EQ(js.rc, 0) << cls << ": " << js.err;
        std::vector<json> got = lines(js.out);
        ASSERT_EQ(got.size(), 1u) << cls;
        Outcome text = suite({"--root", srv, "ei", std::string("root/qzx:") + cls});
        ASSERT_EQ(text.rc, 0) << cls << ": " << text.err;
        EXPECT_FALSE(hasControlBytes(text.out)) << text.out;
        if (std::string(cls) == "VRK_ComputerSystem") {
            EXPECT_EQ(got[0]["properties"]["Model"]["value"], expectedModel);
            EXPECT_EQ(got[0]["properties"]["Name"]["value"], "host\xEF\xBF\xBD");
            EXPECT_NE(text.out.find("Model = \"" + expectedModel + "\";"), std::string::npos) << text.out;
        } else {
            EXPECT_EQ(got[0]["properties"]["HostName"]["value"], "mp\abell\x1b[0m");
            EXPECT_NE(text.out.find("HostName = \"mp\\x07bell\\x1b[0m\";"), std::string::npos) << text.out;
        }
    }

    // The base server's first worker run sends its three start-up events,
    // whatever the product name holds (other plug-ins may report what the
    // server's state gives them); a delivery that fails fails the run.
    Outcome run = suite({"--root", srv, "--json", "run", "--simulated-seconds", "35"});
    EXPECT_EQ(run.rc, 0) << run.err;
    std::size_t indications = 0, baseServer = 0;
    for (const json& line : lines(run.out)) {
        if (!line.contains("indication")) continue;
        ++indications;
        baseServer += line.value("from", "").rfind("libVRKBaseServerProvider", 0) == 0;
    }
    EXPECT_EQ(baseServer, 3u) << run.out;
    std::ofstream(fs::path(srv) / "sim/faults.json") << "{\"host.deliverIndication\": {\"rc\": 1}}";
    Outcome refused = suite({"--root", srv, "--json", "run", "--simulated-seconds", "35"});
    EXPECT_EQ(refused.rc, 1);
    EXPECT_NE(
        refused.err.find("cimhost: run: " + std::to_string(indications) + " indication deliveries failed"),
        std::string::npos)
        << refused.err;
}

// A fault the suite cannot mend by itself fails the run, after its summary:
// here the array controllers' event broker finds its socket name held by a
// file, logs an error at every attempt and reports each, while the rest of
// the suite keeps its simulated schedule.
TEST_F(CimHost, ARunFailsOnTheFaultsTheSuiteReports) {
    env_ = "VRK_LOG=stderr ";
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(suite({"init", srv}).rc, 0);
    const fs::path name = fs::path(srv) / "tmp/ka_event_broker";
    std::ofstream(name) << "in the way";
    Outcome held = suite({"--root", srv, "run", "--simulated-seconds", "35"});
    EXPECT_EQ(held.rc, 1) << held.err;
    EXPECT_NE(held.out.find("traps in 35 simulated seconds\n"), std::string::npos) << held.out;
    // The rest of the suite goes on meanwhile: the base server's start-up events at second 30.
    EXPECT_EQ(linesWith(held.out, " from libVRKBaseServerProvider"), 3u) << held.out;
    const std::size_t errors = linesWith(held.err, "::eventbroker: ka_event_broker: cannot listen on ");
    EXPECT_GE(errors, 2u) << held.err;  // tried again within the run
    EXPECT_EQ(linesWith(held.err, "cimhost: run: faults reported by the suite: " + std::to_string(errors) +
                                      "; the latest: ka_event_broker: cannot listen on '" + name.string() +
                                      "': a regular file of user "),
              1u)
        << held.err;
    fs::remove(name);
    Outcome free = suite({"--root", srv, "run", "--simulated-seconds", "35"});
    EXPECT_EQ(free.rc, 0) << free.err;
}

// A simulated-server file that does not parse: one error line naming the
// file and the position, and what does not read it keeps working.
TEST_F(CimHost, CorruptSimulatedServerFileIsOneErrorLine) {
    env_ = "VRK_LOG=stderr ";
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(suite({"init", srv}).rc, 0);
    std::ofstream(fs::path(srv) / "sim/faults.json") << "{\"host.deliverIndication\": ";
    Outcome cs = suite({"--root", srv, "ein", "root/qzx:VRK_ComputerSystem"});
    EXPECT_EQ(cs.rc, 0) << cs.err;
    EXPECT_EQ(linesWith(cs.out, "VRK_ComputerSystem"), 1u);
    EXPECT_EQ(linesWith(cs.err, "faults.json is not valid JSON: "), 1u) << cs.err;
    EXPECT_EQ(linesWith(cs.err, "line 1, column 28"), 1u) << cs.err;
    fs::remove(fs::path(srv) / "sim/faults.json");

    std::ofstream(fs::path(srv) / "sim/rkl.json") << "[\n\x01";
    Outcome mp = suite({"--root", srv, "ein", "root/qzx:VRK_ManagementProcessor"});
    EXPECT_EQ(mp.rc, 0) << mp.err;
    EXPECT_EQ(linesWith(mp.out, "VRK_ManagementProcessor"), 1u);
    Outcome get = suite({"--root", srv, "sim", "get", "rkl.entries"});
    EXPECT_EQ(get.rc, 1);
    EXPECT_NE(get.err.find("rkl.json is not valid JSON: "), std::string::npos) << get.err;
    EXPECT_NE(get.err.find("line 2, column 1"), std::string::npos) << get.err;
    EXPECT_EQ(suite({"--root", srv, "sim", "set", "rkl.entries", "[]"}).rc, 1);
    EXPECT_EQ(slurp(fs::path(srv) / "sim/rkl.json"), "[\n\x01");
    fs::remove(fs::path(srv) / "sim/rkl.json");

    std::ofstream(fs::path(srv) / "sim/server.conf", std::ios::app) << "\x7f\x01 not a setting\n";
    Outcome conf = suite({"--root", srv, "ein", "root/qzx:VRK_ComputerSystem"});
    EXPECT_EQ(conf.rc, 0) << conf.err;
    EXPECT_EQ(linesWith(conf.out, "VRK_ComputerSystem"), 1u);
    EXPECT_EQ(linesWith(conf.err, "sim/server.conf: line "), 1u) << conf.err;
}

// A run on the simulated clock takes as long as its work, not its seconds:
// the executive keeps its schedule in simulated time (the base server's
// calls 30 and 60 seconds after the start, as the log's times show), and a
// timed change is made at its second.
TEST_F(CimHost, ASimulatedRunKeepsTheScheduleAndMakesItsChangeOnTime) {
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(suite({"init", srv}).rc, 0);
    env_ = "VRK_LOG=stderr VRK_LOG_LEVEL=info ";
    auto started = std::chrono::steady_clock::now();
    Outcome run = suite({"--root", srv, "run", "--simulated-seconds", "61", "5:testplugin.count=7"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    ASSERT_EQ(run.rc, 0) << run.err;
    EXPECT_NE(run.out.find("change at second 5: testplugin.count = 7\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("traps in 61 simulated seconds\n"), std::string::npos) << run.out;

    long long start = -1;
    std::vector<long long> baseServer;
    std::stringstream err(run.err);
    for (std::string line; std::getline(err, line);) {
        if (line.find("VRKExecutive: executive started") != std::string::npos) start = logStamp(line);
        if (line.find("VRKExecutive: success VRKBaseServer:") != std::string::npos)
            baseServer.push_back(logStamp(line));
    }
    ASSERT_GE(start, 0) << run.err;
    ASSERT_EQ(baseServer.size(), 2u) << run.err;
    EXPECT_EQ(baseServer[0] - start, 30000);
    EXPECT_EQ(baseServer[1] - start, 60000);

    env_.clear();
    EXPECT_EQ(suite({"--root", srv, "sim", "get", "testplugin.count"}).out, "7\n");
}

namespace {

// Every file below `dir`, by its path relative to it, with its bytes.
std::map<std::string, std::string> filesBelow(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) out[fs::relative(e.path(), dir).string()] = slurp(e.path());
    return out;
}

}  // namespace

// A built-in server stays as shipped: refused as --root (in any spelling),
// however the run would have used it, and byte for byte as it was.
TEST_F(CimHost, ABuiltInServerIsRefusedAndStaysAsShipped) {
    const fs::path servers = fs::path(VRK_SOURCE_DIR) / "sim" / "servers";
    const auto before = filesBelow(servers);
    fs::create_directory_symlink(servers / "standard", dir_ / "link");
    const std::vector<std::vector<std::string>> uses = {
        {"ei", "root/qzx:VRK_Fan"},
        {"sim", "set", "fans.list.2.status", "3"},
        {"sim", "get", "fans.list.2.status"},
        {"cm", "root/qzx:VRK_ComputerSystem", "SendTestIndication", "EventID=101"},
        {"run", "--simulated-seconds", "31"},
    };
    for (const std::string& root :
         {(servers / "standard").string(), (servers / "partitionable").string() + "/",
          (dir_ / "link").string(), (servers / "standard" / ".." / "standard").string()})
        for (const auto& use : uses) {
            std::vector<std::string> args = {"--root", root};
            args.insert(args.end(), use.begin(), use.end());
            Outcome r = suite(args);
            EXPECT_EQ(r.rc, 2) << root << " " << use[0];
            EXPECT_EQ(r.out, "") << root << " " << use[0];
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_NE(r.err.find("is the built-in server"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("make a working copy to use with: cimhost init DIR "), std::string::npos)
                << r.err;
        }
    // Nor is a working copy made among them (it would be taken for one).
    Outcome init = suite({"init", (servers / "mine").string()});
    EXPECT_EQ(init.rc, 1);
    EXPECT_NE(init.err.find("lies among the built-in servers"), std::string::npos) << init.err;
    EXPECT_FALSE(fs::exists(servers / "mine"));
    EXPECT_TRUE(filesBelow(servers) == before) << "a built-in server changed";

    // A working copy takes the same requests.
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(suite({"init", srv}).rc, 0);
    EXPECT_EQ(suite({"--root", srv, "sim", "set", "fans.list.2.status", "3"}).rc, 0);
    EXPECT_EQ(suite({"--root", srv, "sim", "get", "fans.list.2.status"}).out, "3\n");
}

// The help on every verb starts with its usage, and says what a newcomer
// asks first: how to quote a path, which servers there are, what a run
// does by default and when the plug-ins first poll.
TEST_F(CimHost, HelpAnswersForEveryVerb) {
    for (const auto& [verb, usage] : vrkcimom::verbUsages()) {
        Outcome help = cimhost({"help", verb});
        EXPECT_EQ(help.rc, 0) << verb << ": " << help.err;
        EXPECT_EQ(help.out.rfind("usage: cimhost [options] " + usage + "\n\n", 0), 0u) << help.out;
        EXPECT_GT(std::count(help.out.begin(), help.out.end(), '\n'), 3) << help.out;
        EXPECT_EQ(cimhost({verb, "--help"}).out, help.out) << verb;
    }
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> says;
    } cases[] = {
        {{"help", "gi"}, {"put the whole path in single quotes", "A --script line", "    gi 'root/qzx:"}},
        {{"help", "init"}, {"Built-in servers: partitionable, standard"}},
        {{"help"}, {"built-in servers: partitionable, standard", "\n  run ", " start the suite and print"}},
        {{"help", "run"},
         {"(10 when neither is",
          "tick 1: management processor, management log, component installer (every 10)\n",
          "tick 20: temperature sensors\n", "tick 22: power supplies\n", "tick 26: fans\n",
          "already failed shows \"operating properly\"",
          "a fault present at the start, or\nmade before the plug-in's first poll, raises none",
          "unless a client's subscription is\nkept",
          "alert faults present\nbefore the start at their first polls"}},
        {{"help", "serve"},
         {"Without --users it answers reads only", "every method call answers CIM error 2 (access denied)"}},
        {{"help", "paths"}, {"NAMESPACE:CLASS.KEY=\"VALUE\""}},
        {{"help", "cm"},
         {"a method neither the class nor a class\nabove it declares fails with error 17 (method not found)",
          "an argument\nthat is none of the method's inputs is a usage error that names it"}},
        {{"help", "ai"}, {"Both class options also take\nNAMESPACE:CLASS in the path's namespace"}},
        {{"help", "ri"}, {"--result-class also takes NAMESPACE:CLASS in the path's namespace"}},
        {{"run", "--seconds", "3", "--help"}, {"usage: cimhost [options] run "}},
    };
    for (const Case& c : cases) {
        Outcome r = cimhost(c.args);
        EXPECT_EQ(r.rc, 0) << r.err;
        for (const std::string& s : c.says)
            EXPECT_NE(r.out.find(s), std::string::npos) << s << " in\n" << r.out;
    }
    Outcome version = cimhost({"--version"});
    EXPECT_EQ(version.rc, 0);
    EXPECT_EQ(version.out.rfind("cimhost ", 0), 0u);
    EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 1) << version.out;
    Outcome unknown = cimhost({"help", "nosuch"});
    EXPECT_EQ(unknown.rc, 2);
    EXPECT_NE(unknown.err.find("no help on \"nosuch\""), std::string::npos) << unknown.err;
}

// The first polls the help tells are those a run makes: each plug-in's
// first "PerformWork" on its tick, the next one its interval later.
TEST_F(CimHost, TheFirstPollsTheHelpTellsAreThoseOfARun) {
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(suite({"init", srv}).rc, 0);
    env_ = "VRK_LOG=stderr VRK_LOG_LEVEL=info ";
    Outcome run = suite({"--root", srv, "run", "--simulated-seconds", "81"});
    ASSERT_EQ(run.rc, 0) << run.err;
    long long start = -1;
    std::map<std::string, std::vector<long long>> ticks;  // provider -> ticks of its calls
    std::stringstream err(run.err);
    for (std::string line; std::getline(err, line);) {
        if (line.find("VRKExecutive: executive started") != std::string::npos) start = logStamp(line);
        const std::string mark = "VRKExecutive: starting ";
        const std::size_t at = line.find(mark);
        if (at == std::string::npos || start < 0) continue;
        const std::string provider =
            line.substr(at + mark.size(), line.find(':', at + mark.size()) - at - mark.size());
        ticks[provider].push_back((logStamp(line) - start) / 1000);
    }
    ASSERT_GE(start, 0) << run.err;
    for (const vrkcimom::FirstPoll& p : vrkcimom::firstPolls()) {
        ASSERT_GE(ticks[p.provider].size(), 2u) << p.provider;
        EXPECT_EQ(ticks[p.provider][0], p.tick) << p.provider;
        EXPECT_EQ(ticks[p.provider][1], p.tick + p.every) << p.provider;
    }
    EXPECT_EQ(ticks.size(), vrkcimom::firstPolls().size()) << "a plug-in the help does not name polls";
}

// A failure says what to do about it: the registered names near a class
// or namespace nobody registered, the path that was not found, the type a
// method takes; an association filter naming no known class is refused.
TEST_F(CimHost, ErrorsSayWhatToDo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"ei", "root/qzx:VRKTest_Elemnt"},
         "CMPI error 5 (CMPI_RC_ERR_INVALID_CLASS): unknown class root/qzx:VRKTest_Elemnt (nearest registered: root/qzx:VRKTest_Element"},
        {{"gi", "root/qzx:vrktest_contaner.Name=\"x\""}, "(nearest registered: root/qzx:VRKTest_Container"},
        {{"ein", "root/qzx:NoSuchThing"}, "unknown class root/qzx:NoSuchThing (cimhost classes lists the"},
        {{"gc", "root/qzx:VRKTest_Peer"}, "nearest registered: root/qzx:VRKTest_Peers"},
        {{"ei", "root/qz:VRKTest_Element"},
         "unknown namespace root/qz (namespaces: root/cimv2, root/interop, root/qzx)"},
        {{"gi", "root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=\"e9\""},
         "CMPI error 6 (CMPI_RC_ERR_NOT_FOUND): no such test object; no instance root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=\"e9\""},
        {{"ain", kElement1, "--assoc-class", "VRKTest_Nothing"},
         "--assoc-class: unknown class VRKTest_Nothing"},
        {{"ain", kElement1, "--result-class", "VRKTest_Containr"},
         "--result-class: unknown class VRKTest_Containr (nearest registered: root/qzx:VRKTest_Contains, root/qzx:VRKTest_Container)"},
        {{"rin", kElement1, "--result-class", "VRKTest_Contain"},
         "nearest registered: root/qzx:VRKTest_Contains"},
    };
    for (const Case& c : cases) {
        Outcome r = cimhost(c.args);
        EXPECT_EQ(r.rc, 1) << c.args[0] << ": " << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // A class the schema knows, and one of another namespace, filter as before.
    EXPECT_EQ(cimhost({"ain", kElement1, "--assoc-class", "CIM_Dependency", "--role", "Dependent"}).rc, 0);
    const std::string cs =
        "root/qzx:VRK_ComputerSystem.CreationClassName=\"VRK_ComputerSystem\",Name=\"vrk-sim-standard\"";
    Outcome profile = suite({"ain", cs, "--result-class", "VRK_RegisteredProfile"});
    EXPECT_EQ(profile.rc, 0) << profile.err;
    EXPECT_NE(profile.out.find("interop:VRK_RegisteredProfile."), std::string::npos) << profile.out;

    // A method argument takes the type the method declares; one given as
    // another type, refused, names the type.
    Outcome typed = suite({"cm", cs, "SendTestIndication", "EventID=101"});
    EXPECT_EQ(typed.rc, 0) << typed.err;
    EXPECT_EQ(typed.out, "ReturnValue = 0;\n");
    Outcome wrong = suite({"cm", cs, "SendTestIndication", "EventID=string:101"});
    EXPECT_EQ(wrong.rc, 1);
    EXPECT_NE(
        wrong.err.find(
            "(SendTestIndication(uint32 EventID, uint32 TestIndicationID); EventID is given as string, SendTestIndication takes uint32)"),
        std::string::npos)
        << wrong.err;
    Outcome bad = suite({"cm", cs, "SendTestIndication", "EventID=abc"});
    EXPECT_NE(
        bad.err.find("argument EventID of SendTestIndication takes uint32: \"abc\" is not a uint32 value"),
        std::string::npos)
        << bad.err;
}

// What a class declares is what a call needs: "Identify" takes its
// Duration as the uint32 it declares and blinks for ten times it, on each
// of its three classes.  The class shows what it is, and one that nothing
// serves answers no instance.
TEST_F(CimHost, AClassSaysHowToCallItAndWhatItIs) {
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(suite({"init", srv}).rc, 0);
    struct Row {
        const char* cls;
        const char* blink;  // the controller's last blink after Identify with Duration=2
    } rows[] = {
        {"root/qzx:VRK_KADiskDrive", "{\"drives\":[0],\"duration\":20}\n"},
        {"root/qzx:VRK_KAStorageVolume", "{\"drives\":[0,1,2,3],\"duration\":20}\n"},
        {"root/qzx:VRK_KAArraySystem", "{\"drives\":[0,1,2,3,4,5,6,7,8],\"duration\":20}\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cls);
        Outcome names = suite({"--root", srv, "ein", row.cls});
        ASSERT_EQ(names.rc, 0) << names.err;
        const std::string path = names.out.substr(0, names.out.find('\n'));
        Outcome called = suite({"--root", srv, "cm", path, "Identify", "Duration=2"});
        EXPECT_EQ(called.out, "ReturnValue = 0;\n") << called.err;
        EXPECT_EQ(suite({"--root", srv, "--json", "sim", "get", "array.controllers.0.blink"}).out, row.blink);
        // Given as another type, the argument is not the one declared.
        EXPECT_EQ(suite({"--root", srv, "cm", path, "Identify", "Duration=uint16:2"}).out,
                  "ReturnValue = 17;\n");
        // What the class does not declare reaches no plug-in: nothing blinks.
        const struct {
            std::vector<std::string> args;
            int rc;
            std::string says;
        } refused[] = {
            {{"cm", path, "NoSuchMethod"}, 1, "CMPI error 17 (CMPI_RC_ERR_METHOD_NOT_FOUND)"},
            {{"cm", path, "Identify", "Duration=3", "Bogus=1"},
             2,
             "cm: Identify declares no argument Bogus (Identify(uint32 Duration))"},
            {{"cm", path, "Identify", "Duraton=3"}, 2, "cm: Identify declares no argument Duraton"},
        };
        for (const auto& r : refused) {
            std::vector<std::string> args = {"--root", srv};
            args.insert(args.end(), r.args.begin(), r.args.end());
            Outcome got = suite(args);
            EXPECT_EQ(got.rc, r.rc) << r.says;
            EXPECT_NE(got.err.find(r.says), std::string::npos) << got.err;
            EXPECT_EQ(got.out, "");
        }
        EXPECT_EQ(suite({"--root", srv, "--json", "sim", "get", "array.controllers.0.blink"}).out, row.blink);
    }
    // A declared class that nothing serves has no instance to call.
    Outcome unserved = suite({"cm", "root/qzx:VRK_AutoStart.ProviderName=\"VRKBaseServer\"", "PerformWork"});
    EXPECT_EQ(unserved.rc, 1);
    EXPECT_NE(unserved.err.find("CMPI error 6 (CMPI_RC_ERR_NOT_FOUND)"), std::string::npos) << unserved.err;

    Outcome link = suite({"gc", "root/qzx:VRK_RunningOS"});
    EXPECT_EQ(link.out.substr(0, link.out.find('{')), "[Association]\nclass VRK_RunningOS : QZ_RunningOS ")
        << link.err;
    EXPECT_NE(link.out.find("    [Key] VRK_OperatingSystem REF Antecedent;\n"), std::string::npos)
        << link.out;
    std::vector<json> indication = lines(suite({"--json", "gc", "root/qzx:VRK_FanIndication"}).out);
    ASSERT_EQ(indication.size(), 1u);
    EXPECT_EQ(indication[0]["qualifiers"],
              (json{{"Indication", {{"type", "boolean"}, {"value", true}, {"origin", "CIM_Indication"}}}}));
    std::vector<json> job = lines(suite({"--json", "gc", "root/qzx:VRK_WZInstallerConcreteJob"}).out);
    ASSERT_EQ(job.size(), 1u);
    EXPECT_EQ(job[0]["methods"]["GetDetailedStatus"]["out"], json::array({"DetailedStatus"}));
    EXPECT_EQ(job[0]["qualifiers"], json::object());

    for (const char* verb : {"ei", "ein"}) {
        Outcome none = suite({verb, "root/qzx:CIM_AlertIndication"});
        EXPECT_EQ(none.rc, 0) << none.err;
        EXPECT_EQ(none.out, "");
        EXPECT_NE(none.err.find("no provider serves root/qzx:CIM_AlertIndication"), std::string::npos)
            << none.err;
    }
    Outcome got = suite({"gi", "root/qzx:VRK_FanIndication.IndicationIdentifier=\"x\""});
    EXPECT_EQ(got.rc, 1);
    EXPECT_NE(got.err.find("CMPI error 6 (CMPI_RC_ERR_NOT_FOUND)"), std::string::npos) << got.err;
}

// A run shows each trap's bindings, in text and in JSON.
TEST_F(CimHost, TrapsShowTheirBindings) {
    Outcome json = suite({"--json", "run", "--simulated-seconds", "31"});
    ASSERT_EQ(json.rc, 0) << json.err;
    std::vector<nlohmann::json> traps;
    for (const nlohmann::json& line : lines(json.out))
        if (line.contains("trap")) traps.push_back(line["trap"]);
    ASSERT_FALSE(traps.empty()) << json.out;
    const nlohmann::json& t = traps[0];
    ASSERT_TRUE(t["bindings"].is_array()) << t;
    ASSERT_EQ(t["bindings"].size(), t["recordCount"].get<std::size_t>()) << t;
    const std::string enterprise = t["enterprise"];
    const nlohmann::json first = t["bindings"][0];
    EXPECT_EQ(first["type"], "integer") << t;
    EXPECT_EQ(first["value"], t["specific"]) << t;  // the first binding carries the trap's number
    EXPECT_EQ(first["oid"].get<std::string>().rfind(enterprise + ".", 0), 0u) << t;
    bool hostName = false;
    for (const nlohmann::json& b : t["bindings"])
        hostName = hostName || (b["type"] == "octet-string" && b["value"] == "vrk-sim-standard");
    EXPECT_TRUE(hostName) << t;

    // The JSON ends with the summary the text ends with.
    const std::vector<nlohmann::json> all = lines(json.out);
    const auto indications = std::count_if(all.begin(), all.end(),
                                           [](const nlohmann::json& l) { return l.contains("indication"); });
    EXPECT_EQ(all.back(), (nlohmann::json{{"summary",
                                           {{"indications", indications},
                                            {"traps", traps.size()},
                                            {"seconds", 31},
                                            {"simulated", true}}}}));

    Outcome text = suite({"run", "--simulated-seconds", "31"});
    ASSERT_EQ(text.rc, 0) << text.err;
    EXPECT_NE(text.out.find(" traps in 31 simulated seconds\n"), std::string::npos) << text.out;
    const std::string header = "trap " + std::to_string(t["specific"].get<unsigned>()) + " at second ";
    const std::size_t at = text.out.find(header);
    ASSERT_NE(at, std::string::npos) << text.out;
    std::stringstream after(text.out.substr(at));
    std::string line;
    std::getline(after, line);
    std::getline(after, line);
    EXPECT_EQ(line, "    " + first["oid"].get<std::string>() + " integer " +
                        std::to_string(t["specific"].get<unsigned>()));
    EXPECT_NE(text.out.find(" octet-string \"vrk-sim-standard\"\n"), std::string::npos) << text.out;
}

// A simulated run ends at its last second: the suite stops there, so what a
// later tick would do never runs.  The base server's first worker run, on
// tick 30, sends three start-up events (a trap with them): a run of 29
// seconds sends nothing, one of 30 only what second 30 sends.
TEST_F(CimHost, ASimulatedRunSendsNothingAfterItsLastSecond) {
    for (const unsigned long long seconds : {29ULL, 30ULL}) {
        SCOPED_TRACE(seconds);
        Outcome run = suite({"--json", "run", "--simulated-seconds", std::to_string(seconds)});
        ASSERT_EQ(run.rc, 0) << run.err;
        std::size_t sent = 0;
        for (const nlohmann::json& line : lines(run.out)) {
            if (!line.contains("indication") && !line.contains("trap")) continue;
            ++sent;
            EXPECT_LE(line["second"].get<unsigned long long>(), seconds) << line;
        }
        EXPECT_EQ(sent > 0, seconds == 30) << run.out;
    }
}

// With the BMC unreachable the physical-location service prints its
// failure on stdout; none of it reaches cimhost's answers, in text or
// JSON, served alone or beside others.
TEST_F(CimHost, WhatPlugInsPrintStaysOutOfTheAnswers) {
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(suite({"init", srv}).rc, 0);
    std::ofstream(fs::path(srv) / "sim" / "faults.json") << "{\"bmc.BMC_open\": {\"rc\": 1}}";
    Outcome classes = suite({"--root", srv, "--json", "classes"});
    ASSERT_EQ(classes.rc, 0) << classes.err;
    std::string script;
    for (const nlohmann::json& c : lines(classes.out))
        if (c["namespace"] == "root/qzx" &&
            ("," + c["faces"].get<std::string>() + ",").find(",I,") != std::string::npos)
            script += "ein root/qzx:" + c["class"].get<std::string>() + "\n";
    std::ofstream(dir_ / "script") << script;
    for (const char* jobs : {"1", "4"}) {
        Outcome text = suite({"--root", srv, "--jobs", jobs, "--script", (dir_ / "script").string()});
        ASSERT_EQ(text.rc, 0) << text.err;
        EXPECT_NE(text.err.find("BMC_open() init failed: BMC not reachable\n"), std::string::npos)
            << text.err;
        std::stringstream in(text.out);
        std::size_t n = 0;
        for (std::string line; std::getline(in, line); ++n)
            EXPECT_NO_THROW(vrkcimom::parsePath(line)) << "not a path: " << line;
        EXPECT_GT(n, 100u);
        Outcome json =
            suite({"--root", srv, "--json", "--jobs", jobs, "--script", (dir_ / "script").string()});
        ASSERT_EQ(json.rc, 0) << json.err;
        std::size_t parsed = 0;
        for (const nlohmann::json& p : lines(json.out)) parsed += p.contains("path") && p.contains("keys");
        EXPECT_EQ(parsed, n);
    }
}

// What a person gave comes back in a message as text (control bytes and
// bytes of no valid UTF-8 written \xNN, so nothing reaches the terminal but
// text) and cut, however long it was; the message still says what is wrong.
TEST_F(CimHost, MessagesShowWhatWasGivenEscapedAndCut) {
    const std::string junk = "\x1b]0;owned\x07\xff\xc3" + std::string(120 * 1024, 'A');
    const std::string letters(120 * 1024, 'A');
    const std::string element = "root/qzx:VRKTest_Element.CreationClassName=\"VRKTest_Element\",Name=";
    // A subscription whose Filter is a subscription ... `levels` deep.
    auto nested = [](int levels, const std::string& last) {
        std::string text = "root/interop:CIM_IndicationFilter.Name=" + vrkcimom::quoteValue(last);
        for (int i = 0; i < levels; ++i)
            text = "root/interop:CIM_IndicationSubscription.Filter=" + vrkcimom::quoteValue(text) +
                   ",Handler=\"h\"";
        return text;
    };
    const struct {
        std::vector<std::string> args;
        std::string input;
        const char* says;
    } cases[] = {
        {{"help", junk}, "", "no help on \"\\x1b]0;owned\\x07\\xff\\xc3AAA"},
        {{junk}, "", "unknown verb"},
        {{"--" + junk}, "", "unknown option"},
        {{"ei", "root/qzx:VRKTest_Element", "--x" + junk}, "", "does not apply to ei"},
        {{"mi", kElement1, junk}, "", "expected NAME=VALUE"},
        {{"cm", kElement1, "Echo", junk}, "", "expected ARG=VALUE"},
        {{"cm", kElement1, "Echo", "Text=uint8:" + junk}, "", "is not a uint8 value"},
        {{"cm", kElement1, "Fail", "X" + junk + "=1"}, "", "Fail declares no argument X"},
        {{"cm", kElement1, "Echo", "Text=" + std::string(120 * 1024, 'x') + ":1"}, "", "for text)"},
        {{"run", junk}, "", "expected SECOND:KEY=VALUE"},
        {{"gi", "root/qzx:" + junk}, "", "bad path"},
        {{"gi", "root/qzx:VRKTest_Element.Name=" + junk}, "", "is not a number or boolean"},
        {{"gi", element + "\"\xff" + letters + "\""}, "", "no instance root/qzx:VRKTest_Element"},
        {{"gi", nested(2, letters)}, "", "no object root/interop:CIM_IndicationSubscription.Filter="},
        {{"gi", nested(3, "f")}, "", "its references nest deeper than 2 levels"},
        {{"--script", "-"}, "gi '" + nested(8, "f") + "'\n", "its references nest deeper than 2 levels"},
        {{"ei", "root/qzx:" + letters}, "", "(cimhost classes lists the registered classes)"},
        {{"ain", kElement1, "--assoc-class", letters}, "", "--assoc-class: unknown class"},
        {{"gc", junk}, "", "expected NAMESPACE:CLASS"},
        {{"ecn", "root/" + letters}, "", "(namespaces: "},
        {{"sim", "get", "host." + letters}, "", "no value at host.AAA"},
        {{"sim", "get", "host." + junk}, "", "control character"},
        {{"sim", "set", junk, "1"}, "", "control character"},
        {{"--root", junk, "classes"}, "", "is not a simulated server"},
        {{"init", (dir_ / "copy").string() + junk}, "", "cannot create"},
        {{"--script", "-"}, junk + "\n", "stdin:1: unknown verb"},
        {{"--script", "-"},
         "cm '" + std::string(kElement1) + "' Echo " + junk + "\n",
         "stdin:1: expected ARG=VALUE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const auto start = std::chrono::steady_clock::now();
        Outcome r = direct(c.args, c.input);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_NE(r.rc, 0);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err.substr(0, 2000);
        EXPECT_LT(r.err.size(), 2000u) << r.err.substr(0, 2000);
        EXPECT_EQ(vrkcimom::utf8Text(r.err), r.err) << "invalid UTF-8 in " << r.err.substr(0, 2000);
        auto control = [](char ch) {
            return (static_cast<unsigned char>(ch) < 0x20 && ch != '\n') || ch == 0x7f;
        };
        EXPECT_EQ(std::count_if(r.err.begin(), r.err.end(), control), 0) << r.err.substr(0, 2000);
    }
}

// A listener's credentials in a kept handler's Destination are for the
// deliveries: every verb that answers with the handler shows its password
// masked, and the kept file keeps it.
TEST_F(CimHost, AListenersPasswordIsMaskedInEveryAnswer) {
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(cimhost({"init", srv}).rc, 0);
    const std::string filter = vrkcimom::kept::filterPath("f"), handler = vrkcimom::kept::handlerPath("h");
    const json kept = json::array({vrkcimom::kept::filterObject("f"),
                                   vrkcimom::kept::handlerObject("h", "root", "http://u:p@127.0.0.1:5990/"),
                                   vrkcimom::kept::subscriptionObject("f", "h")});
    const fs::path file = fs::path(srv) / "var/lib/cimhost/root-interop.json";
    fs::create_directories(file.parent_path());
    fs::permissions(file.parent_path(), fs::perms::owner_all);
    std::ofstream(file) << kept.dump();
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

    const std::vector<std::vector<std::string>> verbs = {
        {"ei", "root/interop:CIM_IndicationHandlerCIMXML"},
        {"--json", "ei", "root/interop:CIM_IndicationHandler"},
        {"gi", handler},
        {"--json", "ai", filter},
        {"ai", filter, "--result-class", "CIM_IndicationHandler"},
        {"repo"},
    };
    for (const auto& verb : verbs) {
        std::vector<std::string> args = {"--root", srv};
        args.insert(args.end(), verb.begin(), verb.end());
        Outcome got = cimhost(args);
        SCOPED_TRACE(verb.back());
        EXPECT_EQ(got.rc, 0) << got.err;
        EXPECT_NE(got.out.find("http://u:***@127.0.0.1:5990/"), std::string::npos) << got.out;
        EXPECT_EQ(got.out.find("u:p@"), std::string::npos) << got.out;
    }
    EXPECT_NE(slurp(file).find("http://u:p@127.0.0.1:5990/"), std::string::npos);
}

namespace {

// `cimhost serve` on a working copy in the background, stopped when the
// object goes; `line` is what it printed first (its address), `err` where
// its standard error goes.
struct ServeInBackground {
    ServeInBackground(const std::string& root, const fs::path& errFile) : err(errFile) {
        const std::string program = std::string(VRK_BUILD_DIR) + "/bin/cimhost";
        const std::string registrations = std::string(VRK_BUILD_DIR) + "/lib/cimom-hosttest";
        const std::vector<const char*> argv = {program.c_str(),
                                               "--registrations",
                                               registrations.c_str(),
                                               "--root",
                                               root.c_str(),
                                               "serve",
                                               "--port",
                                               "0",
                                               nullptr};
        const std::string errText = err.string();
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("no pipe");
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::dup2(::open(errText.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            ::close(out[0]);
            ::setenv("VRK_LOG", "stderr", 1);
            ::execv(program.c_str(), const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        ::close(out[1]);
        pollfd p{out[0], POLLIN, 0};
        while (line.find('\n') == std::string::npos && ::poll(&p, 1, 30000) > 0) {
            char buf[256];
            const ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
    }
    ~ServeInBackground() {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    fs::path err;
    pid_t pid = -1;
    std::string line;
};

}  // namespace

// A kept root/interop file the host cannot use stops no verb: each serves
// what it asks, with one error line naming the file; serve tells at its
// start what clients then get; the file stays as it was.
TEST_F(CimHost, AKeptFileTheHostCannotUseStopsNoVerb) {
    env_ = "VRK_LOG=stderr ";
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(cimhost({"init", srv}).rc, 0);
    const fs::path kept = fs::path(srv) / "var/lib/cimhost/root-interop.json";
    for (const std::string& damage : {std::string("{ not json"), std::string("[{\"nopath\":1}]")}) {
        SCOPED_TRACE(damage);
        fs::create_directories(kept.parent_path());
        fs::permissions(kept.parent_path(), fs::perms::owner_all);
        std::ofstream(kept) << damage;
        for (const std::vector<std::string>& verb :
             {std::vector<std::string>{"ein", "root/qzx:VRKTest_Element"},
              {"classes"},
              {"gc", "root/qzx:VRKTest_Element"},
              {"ein", "root/interop:CIM_IndicationFilter"}}) {
            SCOPED_TRACE(verb[0]);
            std::vector<std::string> args = {"--root", srv};
            args.insert(args.end(), verb.begin(), verb.end());
            Outcome o = cimhost(args);
            EXPECT_EQ(o.rc, 0) << o.err;
            EXPECT_EQ(linesWith(o.err, kept.string() + ": "), 1u) << o.err;
        }
        {
            ServeInBackground serve(srv, dir_ / "serve.err");
            EXPECT_NE(serve.line.find("serving CIM-XML on http://127.0.0.1:"), std::string::npos)
                << serve.line;
            EXPECT_EQ(
                linesWith(
                    slurp(serve.err),
                    "cimhost: serve: the objects clients kept in root/interop are not served, and their creates and deletes answer 1 until the file is repaired or moved away: " +
                        kept.string() + ": "),
                1u)
                << slurp(serve.err);
        }
        EXPECT_EQ(slurp(kept), damage);
    }
}

// One serve at a time holds a working copy: a second is refused with a
// line naming the process that serves it, and serves once that one ended.
TEST_F(CimHost, OneServeAtATimeHoldsAWorkingCopy) {
    const std::string srv = (dir_ / "srv").string();
    ASSERT_EQ(cimhost({"init", srv}).rc, 0);
    {
        ServeInBackground first(srv, dir_ / "first.err");
        ASSERT_NE(first.line.find("serving CIM-XML"), std::string::npos) << first.line << slurp(first.err);
        Outcome second = cimhost({"--root", srv, "serve", "--port", "0"});
        EXPECT_EQ(second.rc, 1);
        EXPECT_EQ(second.out, "");
        EXPECT_EQ(second.err, "cimhost: serve: the working copy " + srv + " is in use by process " +
                                  std::to_string(first.pid) +
                                  ", which serves it or writes its kept root/interop objects\n");
        // Reading needs no lock.
        EXPECT_EQ(cimhost({"--root", srv, "ein", "root/qzx:VRKTest_Element"}).rc, 0);
    }
    ServeInBackground again(srv, dir_ / "again.err");
    EXPECT_NE(again.line.find("serving CIM-XML"), std::string::npos) << again.line << slurp(again.err);
}
