// Private files and directories: what another user owns or may write, a
// symbolic link, a FIFO, a device or an oversized file is refused, with the
// reason, and never read; a private directory is made 0700 whatever the umask.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "PrivateFiles.h"
#include "ScratchDirectory.h"

namespace fs = std::filesystem;
using VRK::sys::PrivateRead;

namespace {

// Checks readPrivateFile, makePrivateDirectory and privateDirectoryFault against real files, links
// and directories built under /tmp. Each test makes its own Directory, whose base class removes
// the tree when the test leaves its scope, so no test depends on what another left. The file
// reader answers with an outcome, a reason and the text, while the two directory functions answer
// with a string that is empty on success. The reasons are mostly compared word for word, so
// rewording a message in the library means changing it here too.
struct Directory : ScratchDirectory {
    Directory() : ScratchDirectory("vrk-private") {}
};

// The mode bits a caller forbids when it minds only writing, 0022 together. A file passes when its
// mode shares no bit with them: 0644 & 0022 is 0, but 0620 & 0022 is 0020.
constexpr mode_t kWrite = S_IWGRP | S_IWOTH;

}  // namespace

TEST(PrivateFiles, OnlyAFileOfThisUserThatNobodyElseMayWriteIsRead) {
    Directory dir;
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the mode changes. The explicit chmod gives the exact mode, which creation alone would
    // not, since the umask takes bits away.
    auto file = [&](const char* name, mode_t mode, const std::string& text = "kept") {
        const fs::path p = dir.path / name;
        std::ofstream(p) << text;
        ::chmod(p.c_str(), mode);
        return p.string();
    };
    const std::string good = file("good", 0600);
    const std::string readable = file("readable", 0644);
    const std::string fifo = (dir.path / "fifo").string();
    // With no writer at the other end, a plain blocking open for reading would hang the test here
    // instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = (dir.path / "link").string();
    fs::create_symlink(good, link);
    const std::string zero = (dir.path / "zero").string();
    fs::create_symlink("/dev/zero", zero);
    const struct {
        const char* what;
        std::string path;
        // The mask belongs to the call, not to the file: the same 0644 file is read under 0022 and
        // refused under 0077, because 0644 & 0077 leaves 0044. The wording of the reason changes
        // with the mask as well.
        mode_t forbidden;
        PrivateRead::Outcome outcome;
        const char* why;
    } cases[] = {
        {"a file of this user", good, kWrite, PrivateRead::Outcome::Read, ""},
        {"one others may read", readable, kWrite, PrivateRead::Outcome::Read, ""},
        {"one others may read, for a secret", readable, S_IRWXG | S_IRWXO, PrivateRead::Outcome::Refused,
         "group or others may use it (mode 0644)"},
        {"one its group may write", file("group", 0620), kWrite, PrivateRead::Outcome::Refused,
         "group or others may write it (mode 0620)"},
        {"one others may write", file("open", 0666), kWrite, PrivateRead::Outcome::Refused,
         "group or others may write it (mode 0666)"},
        {"a symbolic link to a good file", link, kWrite, PrivateRead::Outcome::Refused,
         "it is a symbolic link"},
        {"a symbolic link to /dev/zero", zero, kWrite, PrivateRead::Outcome::Refused,
         "it is a symbolic link"},
        {"a FIFO nobody writes", fifo, kWrite, PrivateRead::Outcome::Refused, "it is not a regular file"},
        {"a directory", dir.path.string(), kWrite, PrivateRead::Outcome::Refused, "it is not a regular file"},
        {"a file past the bound", file("large", 0600, std::string(11, 'x')), kWrite,
         PrivateRead::Outcome::Refused, "it is larger than 10 bytes"},
        {"no file", (dir.path / "missing").string(), kWrite, PrivateRead::Outcome::Missing,
         "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bound of 10 bytes lets the 4 bytes of "kept" through and stops the 11 bytes of
        // "large", one past it.
        const PrivateRead r = VRK::sys::readPrivateFile(c.path, c.forbidden, 10);
        EXPECT_EQ(r.outcome, c.outcome) << r.why;
        EXPECT_EQ(r.why, c.why);
        EXPECT_EQ(r.text, c.outcome == PrivateRead::Outcome::Read ? "kept" : "");
    }
}

// Acting as another user needs root: a file or directory of another user
// is refused, even one nobody else may write.
TEST(PrivateFiles, AnotherUsersFileOrDirectoryIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a file of another user needs root";
    Directory dir;
    const fs::path file = dir.path / "theirs";
    std::ofstream(file) << "kept";
    ::chmod(file.c_str(), 0600);
    // The mode is 0600 and the bound below is far above 4 bytes, so the owner is the one thing
    // left to refuse.
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    const PrivateRead r = VRK::sys::readPrivateFile(file.string(), kWrite, 1000);
    EXPECT_EQ(r.outcome, PrivateRead::Outcome::Refused);
    EXPECT_EQ(r.why, "it is owned by user id 65534, not by the server's user or root");
    EXPECT_TRUE(r.text.empty());
    const fs::path theirs = dir.path / "their-directory";
    fs::create_directory(theirs);
    ::chmod(theirs.c_str(), 0700);
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    EXPECT_EQ(VRK::sys::privateDirectoryFault(theirs.string()),
              "it is owned by user id 65534, not by the server's user or root");
}

TEST(PrivateFiles, APrivateDirectoryIsMade0700WhateverTheUmask) {
    for (mode_t mask : {0000, 0022, 0777}) {
        // The mask is shown in decimal: 0022 appears as 18 and 0777 as 511.
        SCOPED_TRACE("umask " + std::to_string(mask));
        Directory dir;
        // None of the three levels exists yet, so the parents have to be made too. Under umask
        // 0777 a parent made by a bare mkdir would have no permissions, and an ordinary user could
        // not go below it.
        const fs::path made = dir.path / "var/lib/cimhost";
        // The umask belongs to the whole process. It changes after the scratch directory exists
        // and is put back before the first ASSERT, which would otherwise leave the test with the
        // mask still in force.
        const mode_t old = ::umask(mask);
        const std::string error = VRK::sys::makePrivateDirectory(made.string());
        ::umask(old);
        ASSERT_EQ(error, "");
        struct stat st {};
        ASSERT_EQ(::stat(made.c_str(), &st), 0);
        // 07777 also takes in the set-id and sticky bits, so a stray one of those fails the
        // comparison too.
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(VRK::sys::privateDirectoryFault(made.string()), "");
        // A directory already there is left as it is, and checked apart.
        ::chmod(made.c_str(), 0777);
        EXPECT_EQ(VRK::sys::makePrivateDirectory(made.string()), "");
        // Success from makePrivateDirectory therefore does not prove that the directory is
        // private; a caller has to ask privateDirectoryFault as well.
        EXPECT_EQ(VRK::sys::privateDirectoryFault(made.string()), "group or others may write it (mode 0777)");
    }
}

TEST(PrivateFiles, ADirectoryMustBeOneAndNoLink) {
    Directory dir;
    fs::create_directory(dir.path / "real");
    ::chmod((dir.path / "real").c_str(), 0700);
    fs::create_directory_symlink(dir.path / "real", dir.path / "link");
    std::ofstream(dir.path / "file") << "x";
    EXPECT_EQ(VRK::sys::privateDirectoryFault((dir.path / "real").string()), "");
    EXPECT_EQ(VRK::sys::privateDirectoryFault((dir.path / "link").string()), "it is a symbolic link");
    EXPECT_EQ(VRK::sys::privateDirectoryFault((dir.path / "file").string()), "it is not a directory");
    // A regular file stands where a parent directory is needed, so nothing can be made below it.
    // Only the presence of an error is checked, not its text.
    EXPECT_NE(VRK::sys::makePrivateDirectory((dir.path / "file/below").string()), "");
}
