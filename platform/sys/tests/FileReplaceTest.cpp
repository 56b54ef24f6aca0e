// Replacing a whole file: a replacement leaves the new file or, whichever
// step fails, the old one as it was and no copy beside it; the copies that
// killed writers left are removed, and nothing else is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "FileReplace.h"
#include "ScratchDirectory.h"

namespace fs = std::filesystem;

namespace {

struct Directory : ScratchDirectory {
    Directory() : ScratchDirectory("vrk-replace") {}
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(path)) out.insert(e.path().filename().string());
        return out;
    }
};

std::string contents(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The step the seam fails, and with which errno.
const char* g_failing = nullptr;
int g_error = 0;
int failStep(const char* step) { return g_failing && std::strcmp(step, g_failing) == 0 ? g_error : 0; }

struct Umask {
    explicit Umask(mode_t m) : old(::umask(m)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

}  // namespace

TEST(ReplaceFile, WritesTheWholeFileWithItsModeWhateverTheUmask) {
    Directory dir;
    const fs::path file = dir.path / "kept.json";
    for (mode_t mask : {0000, 0077, 0777}) {
        Umask umask(mask);
        const std::string text = "written under umask " + std::to_string(mask) + "\n";
        const VRK::sys::ReplaceFailure failed = VRK::sys::replaceFile(file.string(), text, 0640);
        ASSERT_FALSE(failed) << failed.step << ": " << std::strerror(failed.error);
        EXPECT_EQ(contents(file), text);
        EXPECT_EQ(modeOf(file), 0640u) << "umask " << mask;
        EXPECT_EQ(dir.names(), std::set<std::string>{"kept.json"});
    }
}

// Each step the seam fails, on a file that exists and on none: the answer
// names the step and its errno, and the directory is as it was.
TEST(ReplaceFile, AFailingStepLeavesTheOldFileAndNoCopy) {
    const struct {
        const char* step;
        int error;
    } steps[] = {{"create", EMFILE}, {"write", ENOSPC}, {"sync", EIO}, {"rename", EXDEV}};
    for (const auto& s : steps) {
        for (bool existing : {true, false}) {
            SCOPED_TRACE(std::string(s.step) + (existing ? " over a file" : " with no file"));
            Directory dir;
            const fs::path file = dir.path / "kept.json";
            if (existing) {
                std::ofstream(file) << "old\n";
                fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            }
            g_failing = s.step;
            g_error = s.error;
            const VRK::sys::ReplaceFailure failed =
                VRK::sys::replaceFile(file.string(), "new\n", 0644, failStep);
            g_failing = nullptr;
            ASSERT_TRUE(failed);
            EXPECT_STREQ(failed.step, s.step);
            EXPECT_EQ(failed.error, s.error);
            if (existing) {
                EXPECT_EQ(contents(file), "old\n");
                EXPECT_EQ(modeOf(file), 0600u);
                EXPECT_EQ(dir.names(), std::set<std::string>{"kept.json"});
            } else {
                EXPECT_TRUE(dir.names().empty());
            }
        }
    }
}

// What the system itself refuses fails the same way.
TEST(ReplaceFile, TheSystemsRefusalNamesItsStep) {
    Directory dir;
    const VRK::sys::ReplaceFailure noDirectory =
        VRK::sys::replaceFile((dir.path / "missing/kept.json").string(), "x", 0600);
    EXPECT_STREQ(noDirectory.step, "create");
    EXPECT_EQ(noDirectory.error, ENOENT);
    // A directory at the file's name is not replaced.
    fs::create_directory(dir.path / "kept.json");
    const VRK::sys::ReplaceFailure overDirectory =
        VRK::sys::replaceFile((dir.path / "kept.json").string(), "x", 0600);
    EXPECT_STREQ(overDirectory.step, "rename");
    EXPECT_EQ(overDirectory.error, EISDIR);
    EXPECT_EQ(dir.names(), std::set<std::string>{"kept.json"});
    EXPECT_TRUE(fs::is_directory(dir.path / "kept.json"));
}

// Only regular files named as a copy of the file are removed: the file
// itself, the writers' lock, longer or shorter names, another file's
// copies, a directory and a symbolic link of a copy's name stay.
TEST(ReplaceFile, LeftCopiesAreRemovedAndNothingElse) {
    Directory dir;
    const fs::path file = dir.path / "kept.json";
    for (const char* name : {"kept.json", "kept.json.aB3xY9", "kept.json.000000", "kept.json.lock",
                             "kept.json.aB3xY", "kept.json.aB3xY9z", "other.json.aB3xY9", "kept.jsonaB3xY9"})
        std::ofstream(dir.path / name) << "x";
    fs::create_directory(dir.path / "kept.json.dirdir");
    fs::create_symlink(dir.path / "other.json.aB3xY9", dir.path / "kept.json.link01");
    VRK::sys::removeLeftCopies(file.string());
    EXPECT_EQ(dir.names(), (std::set<std::string>{"kept.json", "kept.json.lock", "kept.json.aB3xY",
                                                  "kept.json.aB3xY9z", "other.json.aB3xY9", "kept.jsonaB3xY9",
                                                  "kept.json.dirdir", "kept.json.link01"}));
    EXPECT_EQ(contents(dir.path / "other.json.aB3xY9"), "x");
}
