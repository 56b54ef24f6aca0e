/*
 * Exercises makeWorkingCopy and TemporaryServer against the real file system. The makeWorkingCopy
 * tests use temporary paths that carry the process id, so that concurrent runs do not collide. Bad
 * names and a directory already in use must both raise std::runtime_error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "WorkingCopy.h"

using namespace vrkcimom;
namespace fs = std::filesystem;

TEST(WorkingCopy, CopiesTheBuiltInServerAndLeavesItUnchanged) {
    fs::path dir = fs::temp_directory_path() / ("wc-test-" + std::to_string(::getpid()));
    // A leftover directory from an earlier process with the same id would make the copy be
    // refused.
    fs::remove_all(dir);
    makeWorkingCopy(dir.string(), "standard");
    EXPECT_TRUE(fs::exists(dir / "sim" / "server.conf"));
    // If the copy were only a link, this append would also change the built-in file, which is read
    // back below.
    std::ofstream(dir / "sim" / "server.conf", std::ios::app) << "hostname=changed\n";
    std::string original = std::string(VRK_SOURCE_DIR) + "/sim/servers/standard/sim/server.conf";
    std::ifstream in(original);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("hostname=changed"), std::string::npos);
    // A second copy into a directory that is not empty is refused.
    EXPECT_THROW(makeWorkingCopy(dir.string(), "standard"), std::runtime_error);
    fs::remove_all(dir);
}

TEST(WorkingCopy, RefusesServerNamesOutsideTheBuiltInServers) {
    fs::path dir = fs::temp_directory_path() / ("wc-bad-" + std::to_string(::getpid()));
    for (const char* name : {"", "..", "../standard", "nosuchserver"})
        EXPECT_THROW(makeWorkingCopy(dir.string(), name), std::runtime_error) << name;
    fs::remove_all(dir);
}

TEST(WorkingCopy, TemporaryCopyIsRemovedAtTheEnd) {
    std::string root;
    {
        TemporaryServer t;
        // root outlives t, so the path can still be checked after t's destructor has run.
        root = t.root();
        EXPECT_TRUE(fs::exists(fs::path(root) / "sim" / "server.conf"));
    }
    EXPECT_FALSE(fs::exists(root));
}
