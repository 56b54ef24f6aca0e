// The package unpacker over packages that python3's tarfile and gzip build
// at test time (make_packages.py).  Each case runs in a fresh root: it checks
// the result, every entry made below the unpack directory (nothing of the
// inflated archive stays there), and that nothing outside the unpack
// directory changed, in "/tmp" or anywhere else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RunProgram.h"
#include "SystemPaths.h"
#include "TempServer.h"
#include "UnpackPackage.h"

namespace fs = std::filesystem;

namespace {

std::string data(const std::string& member) { return "data:" + member + "\n"; }

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every entry below `top`, by path relative to it: "dir", "link -> target",
// or the content of a regular file.  `skip` (a path below `top`) is left out
// with everything under it.
std::map<std::string, std::string> snapshot(const std::string& top, const std::string& skip = "") {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator i(top, ec), end; i != end; i.increment(ec)) {
        const std::string path = i->path().string();
        if (!skip.empty() && (path == skip || path.rfind(skip + "/", 0) == 0)) {
            if (i->is_directory(ec) && !i->is_symlink(ec)) i.disable_recursion_pending();
            continue;
        }
        const std::string rel = path.substr(top.size() + 1);
        if (i->is_symlink(ec))
            out[rel] = "link -> " + fs::read_symlink(i->path(), ec).string();
        else if (i->is_directory(ec))
            out[rel] = "dir";
        else
            out[rel] = readAll(path);
    }
    return out;
}

std::string& packageDir() {
    static std::string dir;
    return dir;
}

struct Case {
    const char* package;
    bool ok;
    // What the unpack directory holds afterwards ("dir" for a directory).
    std::map<std::string, std::string> files;
    std::vector<std::string> printed = {};  // lines expected on standard output, "<u>" for the directory
    UnpackLimits limits = UnpackLimits();
    // Prepares the root before the call (root, unpack directory).
    std::function<void(const std::string&, const std::string&)> plant = nullptr;
};

class UnpackPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/vrk-packages-XXXXXX";
        packageDir() = ::mkdtemp(pattern);
        const vrktest::ProgramResult r = vrktest::runProgram(
            {"python3", std::string(VRK_SOURCE_DIR) + "/common/Providers/WZInstaller/tests/make_packages.py",
             packageDir()});
        ASSERT_EQ(0, r.status) << "make_packages.py failed";
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(packageDir(), ec);
    }

    void run(const Case& c) {
        SCOPED_TRACE(c.package);
        vrksim::TempServer root;
        fs::create_directories(root.dir() + "/tmp");
        fs::create_directories(root.dir() + "/work");
        const std::string package = root.dir() + "/work/" + c.package + ".pkg";
        fs::copy_file(packageDir() + "/" + c.package + ".pkg", package);
        const std::string unpack = root.dir() + "/work/unpack";
        if (c.plant) c.plant(root.dir(), unpack);
        const auto before = snapshot(root.dir(), unpack);

        ::testing::internal::CaptureStdout();
        const bool ok = unpackPackage(package.c_str(), unpack.c_str(), c.limits);
        const std::string printed = ::testing::internal::GetCapturedStdout();

        EXPECT_EQ(c.ok, ok);
        EXPECT_EQ(before, snapshot(root.dir(), unpack)) << "written outside the unpack directory";
        if (c.ok) {
            struct stat st;
            ASSERT_EQ(0, ::lstat(unpack.c_str(), &st));
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(0700u, st.st_mode & 0777);
        }
        std::map<std::string, std::string> got;
        if (fs::is_directory(fs::symlink_status(unpack))) got = snapshot(unpack);
        EXPECT_EQ(c.files, got);
        for (const auto& entry : got) {
            struct stat st;
            if (entry.second != "dir" && ::lstat((unpack + "/" + entry.first).c_str(), &st) == 0 &&
                S_ISREG(st.st_mode) && c.ok) {
                EXPECT_EQ(0770u, st.st_mode & 0777) << entry.first;
            }
        }
        std::string expected;
        for (std::string line : c.printed) {
            const std::size_t u = line.find("<u>");
            if (u != std::string::npos) line.replace(u, 3, unpack);
            expected += line + "\n";
        }
        if (!c.printed.empty() || c.ok) {
            EXPECT_EQ(expected, printed);
        }
    }
};

const std::map<std::string, std::string> basicFiles = {
    {"hello.txt", data("hello.txt")},
    {"sub", "dir"},
    {"sub/dir", "dir"},
    {"sub/dir/file.bin",
     [] {
         std::string s;
         for (int i = 0; i < 12; ++i)
             for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
         return s;
     }()},
    {"empty", ""},
};

UnpackLimits limits(std::uint64_t total, std::uint64_t member, std::uint32_t members) {
    UnpackLimits l;
    l.maxUnpackedBytes = total;
    l.maxMemberBytes = member;
    l.maxMembers = members;
    return l;
}

}  // namespace

TEST_F(UnpackPackage, FindsAndInflatesTheGzipMember) {
    const Case cases[] = {
        {"basic", true, basicFiles},   {"preamble-16382", true, basicFiles},
        {"preamble-16383", false, {}}, {"header-fields", true, basicFiles},
        {"cut-short", false, {}},      {"bad-crc", false, {}},
        {"no-magic", false, {}},
    };
    for (const Case& c : cases) run(c);
}

TEST_F(UnpackPackage, MemberNames) {
    const std::string prefixed = std::string(120, 'p');
    const std::string hundred(100, 'n');
    run({"names",
         true,
         {{prefixed, "dir"},
          {prefixed + "/in-prefix.txt", data(prefixed + "/in-prefix.txt")},
          {"a", "dir"},
          {"a/b.txt", data("a\\b.txt")},
          {"a/b", data("a///b")},
          {"abs", "dir"},
          {"abs/x", data("/abs/x")},
          {hundred, data(hundred)}}});
    // Extended and long-name headers are written as files under their own names.
    const std::string longL(150, 'L');
    run({"gnu-long-name",
         true,
         {{"@LongLink", longL + std::string(1, '\0')}, {longL.substr(0, 100), data(longL)}}});
    const std::string longX(150, 'X');
    run({"pax", true, {{"@PaxHeader", "160 path=" + longX + "\n"}, {longX.substr(0, 100), data(longX)}}});
    run({"repeated", true, {{"same.txt", "second\n"}}});
}

TEST_F(UnpackPackage, SkipsEveryMemberThatIsNotARegularFile) {
    run({"special",
         true,
         {{"d", "dir"},
          {"d/inner.txt", data("d/inner.txt")},
          {"e", "dir"},
          {"e/f", "dir"},
          {"after.txt", data("after.txt")}},
         {"<u>/d/ is not a normal file, go to next", "<u>/sym is not a normal file, go to next",
          "<u>/hard is not a normal file, go to next", "<u>/e/f/fifo is not a normal file, go to next"}});
}

TEST_F(UnpackPackage, RefusesPathsThatLeaveTheDirectory) {
    run({"dotdot", false, {{"ok.txt", data("ok.txt")}}});
    run({"dotdot-inner", false, {}});
    run({"dotdot-backslash", false, {}});
    // A file where a later member needs a directory ends the call.
    run({"file-then-dir", false, {{"a", data("a")}}});
}

// A size field holds octal digits, led by blanks or not, that a NUL or a
// blank ends inside the field; no digits is 0.  Anything else is refused
// before a byte of the member is written.
TEST_F(UnpackPackage, SizeFieldsAndArchiveEnd) {
    const Case cases[] = {
        {"size-blanks", true, {{"one.txt", data("one.txt")}}},  // "        15 \0"
        {"size-nul", true, {{"z", ""}}},                        // twelve NULs
        // Twelve digits and no end: the field ends where the digits do not.
        {"size-full-field", false, {}, {"<u>/w: bad size field, package not unpacked"}},
        // "0000000001x\0": digits that something other than a NUL or blank ends.
        {"size-letters", false, {}, {"<u>/one.txt: bad size field, package not unpacked"}},
        // A base-256 size (first byte 0x80) is not octal text.
        {"size-base256", false, {}, {"<u>/one.txt: bad size field, package not unpacked"}},
        {"no-end-block", false, {{"one.txt", data("one.txt")}}},
    };
    for (const Case& c : cases) run(c);
}

TEST_F(UnpackPackage, Caps) {
    std::map<std::string, std::string> five;
    for (int i = 0; i < 5; ++i) five["m" + std::to_string(i)] = data("m" + std::to_string(i));
    const UnpackLimits defaults;
    run({"five-members", true, five, {}, limits(defaults.maxUnpackedBytes, defaults.maxMemberBytes, 5)});
    five.erase("m4");
    run({"five-members", false, five, {}, limits(defaults.maxUnpackedBytes, defaults.maxMemberBytes, 4)});
    run({"member-5000", true, {{"big", std::string(5000, 'b')}}, {}, limits(1 << 20, 5000, 10)});
    run({"member-5000", false, {}, {}, limits(1 << 20, 4999, 10)});
    // python's tarfile pads the archive to 10,240 bytes.
    run({"basic", true, basicFiles, {}, limits(10240, 1 << 20, 10)});
    run({"basic", false, {}, {}, limits(10239, 1 << 20, 10)});
}

TEST_F(UnpackPackage, NeverWritesThroughAPlantedLink) {
    // A link at the shared "/tmp/tgzFile" stays as it is, and so does its target.
    run({"basic", true, basicFiles, {}, UnpackLimits(), [](const std::string& root, const std::string&) {
             std::ofstream(root + "/victim") << "keep";
             fs::create_symlink(root + "/victim", root + "/tmp/tgzFile");
         }});
    // A link inside an existing unpack directory stays, and the member that
    // would go through it fails the call.
    run({"basic",
         false,
         {{"hello.txt", "link -> ../../victim"}},
         {},
         UnpackLimits(),
         [](const std::string& root, const std::string& unpack) {
             std::ofstream(root + "/victim") << "keep";
             fs::create_directories(unpack);
             fs::create_symlink("../../victim", unpack + "/hello.txt");
         }});
    run({"basic",
         false,
         {{"sub", "link -> ../../elsewhere"}, {"hello.txt", data("hello.txt")}},
         {},
         UnpackLimits(),
         [](const std::string& root, const std::string& unpack) {
             fs::create_directories(root + "/elsewhere");
             fs::create_directories(unpack);
             fs::create_symlink("../../elsewhere", unpack + "/sub");
         }});
    // The unpack directory itself is a link: nothing is unpacked.
    run({"basic", false, {}, {}, UnpackLimits(), [](const std::string& root, const std::string& unpack) {
             fs::create_directories(root + "/elsewhere");
             fs::create_directory_symlink(root + "/elsewhere", unpack);
         }});
}

// A missing package unpacks nothing; a missing "/tmp" changes nothing, as
// the unpacker uses no name there.
TEST_F(UnpackPackage, MissingPackageOrTemporaryDirectory) {
    vrksim::TempServer root;
    fs::create_directories(root.dir() + "/tmp");
    EXPECT_FALSE(unpackPackage((root.dir() + "/none.pkg").c_str(), (root.dir() + "/u").c_str()));
    EXPECT_FALSE(fs::exists(root.dir() + "/u"));
    fs::remove(root.dir() + "/tmp");
    fs::copy_file(packageDir() + "/basic.pkg", root.dir() + "/basic.pkg");
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(unpackPackage((root.dir() + "/basic.pkg").c_str(), (root.dir() + "/u").c_str()));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(basicFiles, snapshot(root.dir() + "/u"));
}

// Another user who keeps re-creating "/tmp/tgzFile" (in a shared, sticky
// "/tmp") as soon as it is gone, so that it is back between any removal and
// any exclusive create, fails no unpack; and the unpacker never removes or
// touches that user's file.
TEST_F(UnpackPackage, AnotherUsersNameInTheTemporaryDirectoryFailsNoUnpack) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root to switch a child to nobody";
    vrksim::TempServer root;
    fs::create_directories(root.dir() + "/tmp");
    ::chmod(root.dir().c_str(), 0755);
    ::chmod((root.dir() + "/tmp").c_str(), 01777);
    fs::create_directories(root.dir() + "/work");
    fs::copy_file(packageDir() + "/basic.pkg", root.dir() + "/work/basic.pkg");
    const std::string name = root.dir() + "/tmp/tgzFile";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    int created[2];
    ASSERT_EQ(0, ::pipe(created));
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that take no lock: the test has threads.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
        for (;;) {
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
            if (fd < 0) continue;
            (void)!::write(fd, "mine", 4);
            ::close(fd);
            (void)!::write(created[1], "c", 1);  // one byte for each time it was there to make
        }
    }
    ASSERT_GT(child, 0);
    ::close(created[1]);
    char byte;
    ASSERT_EQ(1, ::read(created[0], &byte, 1));  // the name is taken
    int unpacked = 0;
    for (int i = 0; i < 20; ++i) {
        const std::string unpack = root.dir() + "/work/unpack" + std::to_string(i);
        ::testing::internal::CaptureStdout();
        unpacked += unpackPackage((root.dir() + "/work/basic.pkg").c_str(), unpack.c_str());
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(basicFiles == snapshot(unpack)) << "unpack " << i;
    }
    // Time to make the name again, had anything removed it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(20, unpacked);
    std::size_t remade = 0;
    ::fcntl(created[0], F_SETFL, O_NONBLOCK);
    while (::read(created[0], &byte, 1) == 1) ++remade;
    ::close(created[0]);
    EXPECT_EQ(0u, remade) << "the other user's file was removed " << remade << " times";
    struct stat st;
    ASSERT_EQ(0, ::lstat(name.c_str(), &st));
    EXPECT_EQ(uid, st.st_uid);
    EXPECT_EQ("mine", readAll(name));
}
