#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "ByteString.h"
#include "PathFunctions.h"

using Common::ByteString;

namespace {

class PathFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vrk-paths-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void touch(const std::string& rel, const std::string& content = "x") {
        std::ofstream(dir + "/" + rel) << content;
    }
    bool exists(const std::string& rel) {
        struct stat st;
        return ::lstat((dir + "/" + rel).c_str(), &st) == 0;
    }
    std::set<std::string> names(const Common::List<ByteString>& list) {
        std::set<std::string> out;
        for (Common::List<ByteString>::iterator i = list.begin(); i != list.end(); ++i) out.insert(i->data());
        return out;
    }

    std::string dir;
};

}  // namespace

TEST_F(PathFunctions, WithTrailingSlash) {
    ByteString empty;
    EXPECT_TRUE(Common::withTrailingSlash(empty) == "/");
    ByteString p("a/b");
    const ByteString copy = Common::withTrailingSlash(p);
    EXPECT_TRUE(p == "a/b/");
    EXPECT_TRUE(copy == "a/b/");
    EXPECT_TRUE(Common::withTrailingSlash(p) == "a/b/");
}

TEST_F(PathFunctions, MakeDirectories) {
    char* previous = ::getcwd(nullptr, 0);
    ASSERT_EQ(0, ::chdir(dir.c_str()));
    EXPECT_TRUE(Common::makeDirectories(ByteString("one\\two\\three")));
    ASSERT_EQ(0, ::chdir(previous));
    std::free(previous);
    struct stat st;
    ASSERT_EQ(0, ::stat((dir + "/one/two/three").c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    touch("one/two/three/keep");
    EXPECT_TRUE(Common::makeDirectories(ByteString((dir + "/one/two/three").c_str())));
    EXPECT_TRUE(exists("one/two/three/keep"));
    EXPECT_TRUE(Common::makeDirectories(ByteString("/")));
    EXPECT_TRUE(Common::makeDirectories(ByteString((dir + "//deep///er/").c_str())));
    EXPECT_TRUE(exists("deep/er"));

    // A level that is a file cannot be made, and the call ends.
    touch("file");
    EXPECT_FALSE(Common::makeDirectories(ByteString((dir + "/file/a/b").c_str())));
    EXPECT_FALSE(Common::makeDirectories(ByteString((dir + "/file").c_str())));
}

TEST_F(PathFunctions, RemoveTreeGoesDeepestFirstAndNeverFollowsLinks) {
    ASSERT_TRUE(Common::makeDirectories(ByteString((dir + "/t/a/b").c_str())));
    ASSERT_TRUE(Common::makeDirectories(ByteString((dir + "/outside").c_str())));
    touch("t/f1");
    touch("t/a/f2");
    touch("t/a/b/f3");
    touch("outside/kept");
    ASSERT_EQ(0, ::symlink((dir + "/outside").c_str(), (dir + "/t/a/dirlink").c_str()));
    ASSERT_EQ(0, ::symlink((dir + "/outside/kept").c_str(), (dir + "/t/filelink").c_str()));

    EXPECT_TRUE(Common::removeTree(ByteString((dir + "/t").c_str())));
    EXPECT_FALSE(exists("t"));
    EXPECT_TRUE(exists("outside/kept"));

    touch("single");
    EXPECT_TRUE(Common::removeTree(ByteString((dir + "/single").c_str())));
    EXPECT_FALSE(exists("single"));
    EXPECT_FALSE(Common::removeTree(ByteString((dir + "/missing").c_str())));
}

TEST_F(PathFunctions, ListsAndTests) {
    ASSERT_TRUE(Common::makeDirectories(ByteString((dir + "/d1").c_str())));
    ASSERT_TRUE(Common::makeDirectories(ByteString((dir + "/d2").c_str())));
    touch("f1", "12345");
    const ByteString base(dir.c_str());
    EXPECT_EQ(std::set<std::string>({"d1", "d2"}), names(Common::listDirectories(base)));
    EXPECT_EQ(std::set<std::string>({"f1"}), names(Common::listFiles(base + "/")));
    EXPECT_EQ(0u, Common::listFiles(base + "/missing").size());
    EXPECT_EQ(0u, Common::listDirectories(base + "/missing").size());

    EXPECT_EQ(5u, Common::fileSize(base + "/f1"));
    EXPECT_EQ(0u, Common::fileSize(base + "/missing"));
    EXPECT_TRUE(Common::isDirectory(ByteString()));
    EXPECT_TRUE(Common::isDirectory(base + "/d1"));
    EXPECT_FALSE(Common::isDirectory(base + "/f1"));
    EXPECT_TRUE(Common::isFile(base + "/f1"));
    EXPECT_FALSE(Common::isFile(base + "/d1"));
    EXPECT_FALSE(Common::isFile(base + "/missing"));
    ASSERT_EQ(0, ::symlink("f1", (dir + "/l").c_str()));
    EXPECT_TRUE(Common::isSymbolicLink(base + "/l"));
    EXPECT_FALSE(Common::isSymbolicLink(base + "/f1"));

    EXPECT_TRUE(Common::removeFile(base + "//f1"));
    EXPECT_FALSE(Common::removeFile(base + "/f1"));
    EXPECT_TRUE(Common::removeDirectory(base + "/d1"));
    EXPECT_FALSE(Common::removeDirectory(base + "/d1"));
}
