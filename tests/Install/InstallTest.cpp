// The installed tree: its layout, no path of the build tree in any installed
// file, cimhost and ipmibtlocate running from the prefix alone, and a plug-in
// built by a plug-in author against the installed headers and libraries.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "RunProgram.h"

namespace fs = std::filesystem;

namespace {

// Installs the build once for the whole suite into a prefix under a fresh temporary directory,
// then checks and runs what landed there. The static members carry the scratch directory, the
// prefix and whether mounts can be hidden from SetUpTestSuite to the tests. Installed programs are
// started through runInstalled, which covers the source and build trees when it can; the compiler
// is started directly because it has to read a source file from there. The second test puts its
// own plug-in directory beside the prefix, and the suite's end removes it all.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Looks at one directory level only, and the extension includes the dot. A directory that does not
// exist throws, which fails the calling test; the set makes comparisons independent of the listing
// order.
std::set<std::string> namesIn(const fs::path& dir, const std::string& extension) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == extension) out.insert(e.path().filename().string());
    return out;
}

class InstalledTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vrk-install.XXXXXX";
        // mkdtemp replaces the X's inside the string it is given, so the pattern must be writable
        // and scratch can be taken from it only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        prefix = scratch / "prefix";
        vrktest::ProgramResult r =
            vrktest::runProgram({VRK_CMAKE_COMMAND, "--install", VRK_BUILD_DIR, "--prefix", prefix.string()});
        ASSERT_EQ(r.status, 0) << r.out;
        // The source and build trees are hidden from the installed programs
        // when a private mount namespace can be made.
        hidden = vrktest::runProgram({"unshare", "-rm", "true"}).status == 0;
    }
    static void TearDownTestSuite() {
        // The error_code form does not throw on a file system error, so a failed cleanup does not
        // fail the suite.
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }

    // Runs an installed program with the source and build trees out of reach.
    static vrktest::ProgramResult runInstalled(const std::vector<std::string>& argv,
                                               const std::vector<std::string>& env = {}) {
        if (!hidden) return vrktest::runProgram(argv, env);
        // The word after the script becomes $0, so $1 is the build tree and $2 the source tree.
        // For {cimhost, "classes"} the shift leaves exactly those two words for exec. The && chain
        // keeps the program from starting if a mount fails, so it cannot run with a tree still
        // visible. The mounts exist only in the private namespace.
        std::string script =
            "mount -t tmpfs tmpfs \"$1\" && mount -t tmpfs tmpfs \"$2\" && shift 2 && exec \"$@\"";
        // The build tree first: it may lie inside the source tree.
        std::vector<std::string> wrapped = {"unshare", "-rm", "sh",          "-c",
                                            script,    "sh",  VRK_BUILD_DIR, VRK_SOURCE_DIR};
        wrapped.insert(wrapped.end(), argv.begin(), argv.end());
        return vrktest::runProgram(wrapped, env);
    }

    static fs::path scratch;
    static fs::path prefix;
    static bool hidden;
};

fs::path InstalledTree::scratch;
fs::path InstalledTree::prefix;
bool InstalledTree::hidden = false;

TEST_F(InstalledTree, LaysOutEveryDeliverableAndRunsFromThePrefixAlone) {
    if (!hidden)
        std::cerr << "no mount namespace here: the installed programs run with the build tree in place\n";
    for (const char* file :
         {"bin/cimhost", "bin/ipmibtlocate", "lib/libVRKCommon.so", "lib/libVRKCmpiCpp.so",
          "lib/libvrkcimom.so", "lib/vrk/libVRKBaseServerProvider.so", "lib/vrk/cimom/host.reg",
          "include/vrk/ProviderSkeleton.h", "include/vrk/CmpiCpp.h", "include/vrk/cmpift.h",
          "opt/qze/qze-vrk/pcilist.txt", "opt/qze/qze-vrk/niclist.txt", "opt/qze/qze-vrk/pci.ids",
          "share/vrk/servers/standard", "share/vrk/servers/partitionable"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;

    // Every plug-in of the build, and nothing of the tests, is installed.
    const std::set<std::string> built = namesIn(fs::path(VRK_BUILD_DIR) / "lib" / "cimom", ".reg");
    // Equality works both ways: it catches a registration that was not installed as well as one
    // that does not come from the build's plug-in directory.
    EXPECT_EQ(namesIn(prefix / "lib/vrk/cimom", ".reg"), built);
    for (const std::string& reg : built) {
        if (reg == "host.reg") continue;
        // Four characters are the length of ".reg": VRKBaseServerProvider.reg would give
        // libVRKBaseServerProvider.so. host.reg is passed over above because no library is
        // expected under its name.
        const std::string plugin = "lib" + reg.substr(0, reg.size() - 4) + ".so";
        EXPECT_TRUE(fs::exists(prefix / "lib/vrk" / plugin)) << plugin;
    }
    EXPECT_FALSE(fs::exists(prefix / "lib/vrk/libVRKTestProvider.so"));

    for (const auto& e : fs::recursive_directory_iterator(prefix)) {
        if (e.is_regular_file()) {
            // The file is read as bytes and searched past any zero byte, so a path embedded in a
            // library or program, such as a run path, is found as well as one in a text file.
            EXPECT_EQ(slurp(e.path()).find(VRK_BUILD_DIR), std::string::npos)
                << e.path() << " names the build tree";
        }
    }

    const std::string cimhost = (prefix / "bin/cimhost").string();
    // No registration directory is passed here, so cimhost has to find the installed one by
    // itself.
    vrktest::ProgramResult classes = runInstalled({cimhost, "classes"}, {"VRK_LOG=none"});
    EXPECT_EQ(classes.status, 0) << classes.out;
    EXPECT_NE(classes.out.find("libVRKBaseServerProvider.so"), std::string::npos) << classes.out;
    vrktest::ProgramResult system =
        runInstalled({cimhost, "ei", "root/qzx:VRK_ComputerSystem"}, {"VRK_LOG=none"});
    EXPECT_EQ(system.status, 0) << system.out;
    EXPECT_NE(system.out.find("instance of VRK_ComputerSystem {"), std::string::npos) << system.out;
    EXPECT_NE(system.out.find("Name = \"vrk-sim-standard\";"), std::string::npos) << system.out;
    // The classes' keys and properties, which the build writes from what the plug-ins serve.
    vrktest::ProgramResult fan = runInstalled({cimhost, "gc", "root/qzx:VRK_Fan"}, {"VRK_LOG=none"});
    EXPECT_EQ(fan.status, 0) << fan.out;
    EXPECT_NE(fan.out.find("[Key] string DeviceID;"), std::string::npos) << fan.out;

    vrktest::ProgramResult locate =
        runInstalled({(prefix / "bin/ipmibtlocate").string()},
                     {"VRK_ROOT=" + (prefix / "share/vrk/servers/partitionable").string(), "VRK_LOG=none"});
    EXPECT_EQ(locate.status, 0);
    // The whole output is compared, final newline included, so one extra line would fail the test.
    // The address comes from the "partitionable" server in the prefix, which VRK_ROOT selects.
    EXPECT_EQ(locate.out, "0x000fe062110000\n");
}

TEST_F(InstalledTree, APluginBuiltAgainstTheInstalledHeadersLoads) {
    // A plug-in author's build: the installed headers and libraries only.
    const fs::path providers = scratch / "providers";
    // Same shape as the installed lib/vrk: the library goes in the upper directory, its
    // registration in cimom below it. The directory must exist before the copies, since fs::copy
    // to a path that is not there would create a file called cimom.
    fs::create_directories(providers / "cimom");
    const std::string source =
        std::string(VRK_SOURCE_DIR) + "/tests/ProviderSkeleton/SkeletonFixturePlugin.cpp";
    // The only include directory given is the installed one, so a header left out of the
    // installation breaks this build. The run path lets the finished plug-in find its libraries in
    // the prefix.
    vrktest::ProgramResult cc = vrktest::runProgram(
        {VRK_CXX_COMPILER, "-std=c++17", "-shared", "-fPIC", "-I" + (prefix / "include/vrk").string(), source,
         "-o", (providers / "libVRKSkeletonFixture.so").string(), "-L" + (prefix / "lib").string(),
         "-lVRKCommon", "-lVRKCmpiCpp", "-lVRKLogger", "-Wl,-rpath," + (prefix / "lib").string()});
    ASSERT_EQ(cc.status, 0) << cc.out;
    for (const char* file : {"host.reg", "host.schema"})
        fs::copy(prefix / "lib/vrk/cimom" / file, providers / "cimom");
    // Copied before cimhost runs, because the source tree may be hidden from it by then.
    for (const char* file : {"SkeletonFixture.reg", "SkeletonFixture.schema"})
        fs::copy(fs::path(VRK_SOURCE_DIR) / "tests/ProviderSkeleton" / file, providers / "cimom");

    vrktest::ProgramResult r =
        runInstalled({(prefix / "bin/cimhost").string(), "--registrations", (providers / "cimom").string(),
                      "ei", "root/qzx:VRK_SkeletonFixture"},
                     {"VRK_LOG=none"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("instance of VRK_SkeletonFixture {"), std::string::npos) << r.out;
}

}  // namespace
