/*
 * Checks what the three flag queries of VRKUtil accept as a flag: a regular file owned by root
 * that has a single name, and not a directory, FIFO, symbolic link, hard link or file of another
 * user. The first two tests run the same cases over a table of path and query pairs, with a new
 * TempRoot for each case so that nothing left by one can answer for the next. The last two pin the
 * side effects: asking for the test flag removes what lies at its path, while the heartbeat file
 * survives repeated calls.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "TempRoot.h"
#include "VRKUtil.h"

using VRK::VRKUtil;

namespace {

struct Flag {
    const char* path;
    bool (*test)();
};

const Flag kFlags[] = {
    {"/tmp/VRK.heartbeats", VRKUtil::HeartBeatIndicationsEnabled},
    {"/tmp/VRK.test", VRKUtil::TestIndicationsEnabled},
    {"/tmp/VRKPerfmon", VRKUtil::PerfmonEnabled},
};

}  // namespace

// The tests run as root, so files they make are owned by user id 0.
TEST(FlagFile, RootOwnedRegularFileCounts) {
    // Without root, the files written below would have another owner and the positive checks would
    // fail for a reason that has nothing to do with the queries, so the test stops first.
    ASSERT_EQ(geteuid(), 0u) << "flag-file tests need to run as root";
    for (const Flag& f : kFlags) {
        TempRoot root;
        EXPECT_FALSE(f.test()) << f.path << " absent";
        root.write(f.path, "");
        EXPECT_TRUE(f.test()) << f.path;
    }
}

TEST(FlagFile, OtherOwnerDirectoryOrLinkDoesNotCount) {
    for (const Flag& f : kFlags) {
        {
            TempRoot root;
            root.write(f.path, "");
            ASSERT_EQ(chown(root.at(f.path).c_str(), 1000, 1000), 0);
            EXPECT_FALSE(f.test()) << f.path << " owned by another user";
        }
        {
            TempRoot root;
            std::filesystem::create_directories(root.at(f.path));
            EXPECT_FALSE(f.test()) << f.path << " as a directory";
        }
        {
            TempRoot root;
            root.write("/target", "");  // root-owned regular file behind a link
            root.makeParent(f.path);
            ASSERT_EQ(symlink(root.at("/target").c_str(), root.at(f.path).c_str()), 0);
            EXPECT_FALSE(f.test()) << f.path << " as a link to a root-owned file";
            // The test flag's query removes what it finds, and that removal has to hit the link
            // itself, not the file it points to.
            EXPECT_TRUE(std::filesystem::exists(root.at("/target")));
        }
        {
            // A hard link to a root-owned file (a second name of it) is no flag.
            TempRoot root;
            root.write("/target", "");
            root.makeParent(f.path);
            ASSERT_EQ(link(root.at("/target").c_str(), root.at(f.path).c_str()), 0);
            EXPECT_FALSE(f.test()) << f.path << " as a hard link to a root-owned file";
            EXPECT_EQ(root.read("/target"), "");
        }
        {
            TempRoot root;
            root.makeParent(f.path);
            // A plain open of a FIFO for reading blocks until a writer comes, so a query that
            // opened the path without care would hang here, not just answer wrongly.
            ASSERT_EQ(mkfifo(root.at(f.path).c_str(), 0600), 0);
            EXPECT_FALSE(f.test()) << f.path << " as a FIFO";
        }
    }
}

TEST(FlagFile, TestFlagIsRemovedOnEveryCallAndLinkTargetsStay) {
    TempRoot root;
    root.write("/tmp/VRK.test", "");
    EXPECT_TRUE(VRKUtil::TestIndicationsEnabled());
    EXPECT_FALSE(std::filesystem::exists(root.at("/tmp/VRK.test")));
    // The first call consumed the file, so one file gives exactly one true answer.
    EXPECT_FALSE(VRKUtil::TestIndicationsEnabled());

    root.write("/keep", "x");
    root.makeParent("/tmp/VRK.test");
    ASSERT_EQ(symlink(root.at("/keep").c_str(), root.at("/tmp/VRK.test").c_str()), 0);
    EXPECT_FALSE(VRKUtil::TestIndicationsEnabled());
    EXPECT_FALSE(std::filesystem::is_symlink(root.at("/tmp/VRK.test")));
    EXPECT_EQ(root.read("/keep"), "x");

    // Another owner's file is removed too, and does not count.
    root.write("/tmp/VRK.test", "");
    ASSERT_EQ(chown(root.at("/tmp/VRK.test").c_str(), 1000, 1000), 0);
    EXPECT_FALSE(VRKUtil::TestIndicationsEnabled());
    EXPECT_FALSE(std::filesystem::exists(root.at("/tmp/VRK.test")));
}

TEST(FlagFile, HeartBeatAndPerfmonFlagsStay) {
    TempRoot root;
    root.write("/tmp/VRK.heartbeats", "");
    root.write("/tmp/VRKPerfmon", "");
    EXPECT_TRUE(VRKUtil::HeartBeatIndicationsEnabled());
    EXPECT_TRUE(VRKUtil::HeartBeatIndicationsEnabled());
    EXPECT_TRUE(VRKUtil::PerfmonEnabled());
    EXPECT_TRUE(std::filesystem::exists(root.at("/tmp/VRK.heartbeats")));
}
