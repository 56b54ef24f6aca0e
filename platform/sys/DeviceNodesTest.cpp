// The device seam's directory listing, node kinds, device kinds and file
// reads under the path mapping.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "Devices.h"
#include "FileRead.h"
#include "SystemPaths.h"

namespace {

using VRK::sys::NodeKind;
using Names = std::vector<std::string>;

// A device whose ioctl hands back the string its factory gave it, so a test can tell which node or
// kind served an open.
struct Answer : VRK::sys::SimulatedDevice {
    explicit Answer(std::string path) : path(std::move(path)) {}
    // The request number is ignored, and `arg` must point to a live std::string, which is assigned
    // to.
    int ioctl(unsigned long, void* arg) override {
        *static_cast<std::string*>(arg) = path;
        return 0;
    }
    std::string path;
};

// A temporary server directory made the root, and a device kind whose
// "document" the test edits.
class DeviceNodes : public ::testing::Test {
protected:
    // The "test" kind sets no `find`, so findNode scans its whole list on each look-up and sees
    // the latest describe() at once. Its lambdas hold `this`, so the kind must be unregistered
    // before the fixture goes.
    void SetUp() override {
        char tmpl[] = "/tmp/vrk-nodes-XXXXXX";
        // mkdtemp rewrites the X's in place, hence the writable array above.
        root_ = mkdtemp(tmpl);
        VRK::sys::setRoot(root_);
        VRK::sys::registerDeviceKind(
            "test", VRK::sys::DeviceKind{
                        [this] {
                            std::lock_guard<std::mutex> lock(mutex_);
                            return document_;
                        },
                        [this](const std::string& path) -> std::unique_ptr<VRK::sys::SimulatedDevice> {
                            // Counted before the path is checked, so a refused open of /dev/gone
                            // counts too.
                            ++opens_;
                            if (path == "/dev/gone") {
                                // openDevice clears errno before calling the factory and falls
                                // back to ENODEV only if it is still 0, so ENXIO set here reaches
                                // the caller.
                                errno = ENXIO;
                                return nullptr;
                            }
                            return std::make_unique<Answer>(path);
                        }});
    }
    void TearDown() override {
        // A kind without `nodes` and `open` erases the entry of that name. The registry outlives
        // each test, so leaving it would keep lambdas that point into a destroyed fixture.
        VRK::sys::registerDeviceKind("test", {});
        VRK::sys::setRoot("");
        std::filesystem::remove_all(root_);
    }
    void describe(std::vector<VRK::sys::SimulatedNode> nodes) {
        std::lock_guard<std::mutex> lock(mutex_);
        document_ = std::move(nodes);
    }
    // `relative` must begin with a slash, since it is appended directly to root_.
    void make(const std::string& relative, const std::string& content = "") {
        std::filesystem::path p = root_ + relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << content;
    }
    Names list(const std::string& dir) {
        Names names;
        EXPECT_TRUE(VRK::sys::listDirectory(dir, names)) << dir;
        return names;
    }

    std::string root_;
    std::mutex mutex_;
    std::vector<VRK::sys::SimulatedNode> document_;
    std::atomic<int> opens_{0};
};

TEST_F(DeviceNodes, ListingIsSortedWithDotEntriesAndTheSimulatedNodesMergedIn) {
    make("/dev/zeta");
    make("/dev/alpha");
    make("/dev/tvxss/c9d0");
    describe({{"/dev/sg1"}, {"/dev/tvxss/c0d0"}, {"/dev/tvxss/host0/c1d0"}, {"/dev/Sg0", NodeKind::Block}});

    // Names sort by byte value, so "Sg0" precedes "alpha". "tvxss" comes both from the real
    // directory and from the simulated paths below it, and the set keeps one.
    EXPECT_EQ(list("/dev"), (Names{".", "..", "Sg0", "alpha", "sg1", "tvxss", "zeta"}));
    // The trailing slash is dropped before matching. With the prefix "/dev/tvxss/", the node
    // /dev/tvxss/host0/c1d0 leaves "host0/c1d0", which is cut at its first slash to "host0".
    EXPECT_EQ(list("/dev/tvxss/"), (Names{".", "..", "c0d0", "c9d0", "host0"}));
    // A directory that only simulated nodes make.
    EXPECT_EQ(list("/dev/tvxss/host0"), (Names{".", "..", "c1d0"}));

    // The list is cleared on entry, so a failed call must not leave the old name behind.
    Names names{"stale"};
    EXPECT_FALSE(VRK::sys::listDirectory("/dev/none", names));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(VRK::sys::listDirectory("/dev/sg1", names));  // a node is no directory

    // Without a root the server's nodes are not in force.
    VRK::sys::setRoot("");
    // With an empty root forEachNode returns before asking a kind, so only the real file system
    // could supply this directory.
    EXPECT_FALSE(VRK::sys::listDirectory("/dev/tvxss/host0", names));
}

TEST_F(DeviceNodes, KindOfEveryNodeIsReadWithoutFollowingLinks) {
    make("/dev/file", "x");
    std::filesystem::create_directories(root_ + "/dev/dir");
    ASSERT_EQ(mkfifo((root_ + "/dev/fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(root_ + "/dev/file", root_ + "/dev/link");
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = root_ + "/dev/sock";
    // Strictly less, because strcpy also writes the terminating null into the fixed-size sun_path.
    ASSERT_LT(sockPath.size(), sizeof(addr.sun_path));
    std::strcpy(addr.sun_path, sockPath.c_str());
    // Binding is what creates the socket file. Closing the descriptor later does not remove it;
    // TearDown does, with the rest of the directory.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    describe({{"/dev/tvxss/c0d0"}, {"/dev/disk0", NodeKind::Block}, {"/dev/qzka0", NodeKind::Regular}});

    const struct {
        const char* path;
        NodeKind kind;
        const char* name;
    } cases[] = {
        {"/dev/file", NodeKind::Regular, "regular"},
        {"/dev/dir", NodeKind::Directory, "directory"},
        {"/dev/fifo", NodeKind::Fifo, "fifo"},
        {"/dev/link", NodeKind::Link, "link"},
        {"/dev/sock", NodeKind::Socket, "socket"},
        {"/dev/none", NodeKind::Missing, "missing"},
        {"/dev/tvxss/c0d0", NodeKind::Character, "char"},
        {"/dev/disk0", NodeKind::Block, "block"},
        {"/dev/qzka0", NodeKind::Regular, "regular"},
        {"/dev/tvxss", NodeKind::Directory, "directory"},
    };
    // Each row is checked three ways: path to kind, kind to name, and name back to kind.
    // /dev/tvxss exists neither on disk nor as a node of its own; it is a directory because
    // holdsNodes finds c0d0 below it.
    for (const auto& c : cases) {
        EXPECT_EQ(VRK::sys::nodeKind(c.path), c.kind) << c.path;
        EXPECT_STREQ(VRK::sys::nodeKindName(c.kind), c.name);
        EXPECT_EQ(VRK::sys::nodeKindFromName(c.name), c.kind);
    }
    close(sock);

    VRK::sys::setRoot("");
    EXPECT_EQ(VRK::sys::nodeKind("/dev/null"), NodeKind::Character);
    EXPECT_EQ(VRK::sys::nodeKind("/dev/tvxss/c0d0"), NodeKind::Missing);
}

TEST_F(DeviceNodes, KindNodesOpenThroughTheirKindAndFollowTheDescription) {
    describe({{"/dev/tvxss/c0d0"}, {"/dev/gone"}});
    int fd = VRK::sys::openDevice("/dev/tvxss/c0d0", O_RDWR);
    ASSERT_GE(fd, 0);
    // Simulated descriptors count up from 1 << 24 (16777216), and this one is simulated because it
    // is also in the table of open devices.
    EXPECT_TRUE(VRK::sys::isSimulatedDescriptor(fd));
    std::string answered;
    EXPECT_EQ(VRK::sys::ioctlDevice(fd, 1, &answered), 0);
    EXPECT_EQ(answered, "/dev/tvxss/c0d0");
    EXPECT_EQ(VRK::sys::closeDevice(fd), 0);
    // Closing erases the table entry, so the number alone, though still in the simulated range, no
    // longer qualifies.
    EXPECT_FALSE(VRK::sys::isSimulatedDescriptor(fd));

    EXPECT_EQ(VRK::sys::openDevice("/dev/gone", O_RDWR), -1);
    EXPECT_EQ(errno, ENXIO);

    // The next look-up sees a changed description.
    describe({{"/dev/tvxss/c1d0"}});
    EXPECT_FALSE(VRK::sys::deviceExists("/dev/tvxss/c0d0"));
    EXPECT_TRUE(VRK::sys::deviceExists("/dev/tvxss/c1d0"));
    // With no node in force, openDevice falls through to a real open of the mapped path, and
    // ENOENT comes from there.
    EXPECT_EQ(VRK::sys::openDevice("/dev/tvxss/c0d0", O_RDWR), -1);
    EXPECT_EQ(errno, ENOENT);

    // A test's node wins over the kind's node of the same path.
    VRK::sys::registerSimulatedDevice("/dev/tvxss/c1d0", [] { return std::make_unique<Answer>("scripted"); });
    // Both earlier opens that reached the kind are counted by now, including the refused one, so
    // this is 2. An unchanged count below shows that the scripted node was opened without asking
    // the kind.
    const int before = opens_;
    fd = VRK::sys::openDevice("/dev/tvxss/c1d0", O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(VRK::sys::ioctlDevice(fd, 1, &answered), 0);
    EXPECT_EQ(answered, "scripted");
    EXPECT_EQ(opens_, before);
    VRK::sys::closeDevice(fd);
    // A null factory removes the node, which would otherwise stay registered for later tests.
    VRK::sys::registerSimulatedDevice("/dev/tvxss/c1d0", nullptr);

    // A real descriptor is not a simulated one.
    VRK::sys::setRoot("");
    int real = VRK::sys::openDevice("/dev/null", O_RDONLY);
    ASSERT_GE(real, 0);
    EXPECT_FALSE(VRK::sys::isSimulatedDescriptor(real));
    VRK::sys::closeDevice(real);
}

// A kind that answers for one path is asked only about that path when a node
// is looked up or opened; its whole list serves only directory listings.
TEST_F(DeviceNodes, KindsThatAnswerForOnePathAreNotScannedOnLookUps) {
    // The kind's lambdas capture these locals by reference, so it has to be unregistered before
    // the test returns.
    int listings = 0;
    std::vector<std::string> asked;
    bool unreadable = false;
    VRK::sys::DeviceKind probed;
    probed.nodes = [&] {
        ++listings;
        return std::vector<VRK::sys::SimulatedNode>{{"/dev/sg3", NodeKind::Block}};
    };
    probed.open = [](const std::string& path) { return std::make_unique<Answer>("probed " + path); };
    // Returning nullopt lets findNode go on to the next kind in name order, which is how /dev/sg4
    // reaches "test".
    probed.find = [&](const std::string& path) -> std::optional<NodeKind> {
        asked.push_back(path);
        if (unreadable) throw std::runtime_error("unreadable description");
        if (path == "/dev/sg3") return NodeKind::Block;
        return std::nullopt;
    };
    VRK::sys::registerDeviceKind("probed", probed);
    describe({{"/dev/sg3"}, {"/dev/sg4"}});

    // The found node is returned before holdsNodes runs. For a path that no kind serves, nodeKind
    // would go on to holdsNodes and call `nodes`, adding to `listings`.
    EXPECT_EQ(VRK::sys::nodeKind("/dev/sg3"), NodeKind::Block);
    int fd = VRK::sys::openDevice("/dev/sg3", O_RDONLY);  // "probed" comes before "test"
    ASSERT_GE(fd, 0);
    std::string answered;
    EXPECT_EQ(VRK::sys::ioctlDevice(fd, 1, &answered), 0);
    EXPECT_EQ(answered, "probed /dev/sg3");
    VRK::sys::closeDevice(fd);
    fd = VRK::sys::openDevice("/dev/sg4", O_RDONLY);  // only the scanned kind serves it
    ASSERT_GE(fd, 0);
    EXPECT_EQ(VRK::sys::ioctlDevice(fd, 1, &answered), 0);
    EXPECT_EQ(answered, "/dev/sg4");
    VRK::sys::closeDevice(fd);
    EXPECT_FALSE(VRK::sys::deviceExists("/dev/sg5"));
    EXPECT_EQ(listings, 0);
    // One question per look-up: nodeKind and openDevice for sg3, openDevice for sg4, deviceExists
    // for sg5. Opening does not ask a second time.
    EXPECT_EQ(asked, (std::vector<std::string>{"/dev/sg3", "/dev/sg3", "/dev/sg4", "/dev/sg5"}));

    // A kind whose description cannot be read serves nothing; the others still do.
    describe({{"/dev/sg4"}});
    unreadable = true;
    EXPECT_TRUE(VRK::sys::deviceExists("/dev/sg4"));
    // "test" no longer describes sg3, so once "probed" throws and is skipped nothing serves it.
    EXPECT_FALSE(VRK::sys::deviceExists("/dev/sg3"));
    unreadable = false;

    describe({{"/dev/sg3"}, {"/dev/sg4"}});
    // Both kinds list sg3, and the name still appears once.
    EXPECT_EQ(list("/dev"), (Names{".", "..", "sg3", "sg4"}));
    EXPECT_EQ(listings, 1);
    VRK::sys::registerDeviceKind("probed", {});
}

// A kind made from one walk of its document: the list and a one-path answer
// agree, a look-up walks the document again only when it changed, and a
// document that cannot be read to its end serves no node.
TEST_F(DeviceNodes, WalkedKindListsAndFindsTheSameNodes) {
    bool unreadable = false;
    int walks = 0;
    // The index compares pointers, not the numbers pointed to, so a new shared_ptr is what marks a
    // changed document. The index keeps the old one alive, so its address cannot be reused by a
    // new document.
    std::shared_ptr<const int> document = std::make_shared<const int>(1);
    VRK::sys::registerDeviceKind(
        "walked",
        VRK::sys::walkedDeviceKind([&] { return document; },
                                   [&](const VRK::sys::NodeVisit& visit) {
                                       ++walks;
                                       for (const VRK::sys::SimulatedNode& n :
                                            {VRK::sys::SimulatedNode{"/dev/w/a", NodeKind::Character},
                                             VRK::sys::SimulatedNode{"/dev/w/b", NodeKind::Block},
                                             VRK::sys::SimulatedNode{"/dev/w/b", NodeKind::Regular},
                                             VRK::sys::SimulatedNode{"/dev/w/c", NodeKind::Regular}}) {
                                           if (visit(n)) return;
                                       }
                                       // Thrown after every node has been visited, so the test
                                       // shows that even nodes already delivered are not served
                                       // when the walk fails.
                                       if (unreadable) throw std::runtime_error("unreadable description");
                                   },
                                   [](const std::string& path) { return std::make_unique<Answer>(path); }));
    EXPECT_EQ(list("/dev/w"), (Names{".", "..", "a", "b", "c"}));
    // The listing above walked through `nodes`, which does not fill the index, so the first
    // look-up below still has to walk.
    walks = 0;
    EXPECT_EQ(VRK::sys::nodeKind("/dev/w/b"), NodeKind::Block);  // the first node of a path holds
    EXPECT_TRUE(VRK::sys::deviceExists("/dev/w/c"));
    // The first look-up built the index and the second reused it. This is checked before the
    // look-ups of /dev/w/d and /dev/w, since those miss the index and walk again through
    // holdsNodes.
    EXPECT_EQ(walks, 1);
    EXPECT_EQ(VRK::sys::nodeKind("/dev/w/c"), NodeKind::Regular);
    EXPECT_EQ(VRK::sys::nodeKind("/dev/w/d"), NodeKind::Missing);
    EXPECT_EQ(VRK::sys::nodeKind("/dev/w"), NodeKind::Directory);
    const int fd = VRK::sys::openDevice("/dev/w/a", O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string answered;
    EXPECT_EQ(VRK::sys::ioctlDevice(fd, 1, &answered), 0);
    EXPECT_EQ(answered, "/dev/w/a");
    VRK::sys::closeDevice(fd);

    unreadable = true;
    EXPECT_TRUE(VRK::sys::deviceExists("/dev/w/a"));  // the same document: not walked again
    document = std::make_shared<const int>(2);
    EXPECT_FALSE(VRK::sys::deviceExists("/dev/w/a"));
    // Here the listing throws as well, so holdsNodes finds nothing below /dev/w and the directory
    // that only these nodes made is gone.
    EXPECT_EQ(VRK::sys::nodeKind("/dev/w"), NodeKind::Missing);
    VRK::sys::registerDeviceKind("walked", {});
}

TEST_F(DeviceNodes, FixedFilesAreReadUnderTheMappingInBoundedLines) {
    const std::string longLine(300, 'v');
    make("/proc/driver/tvxss/info", "Board ID: 0x1\nDriver Version: " + longLine + "\n\nlast");
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(VRK::sys::readFixedFileLines("/proc/driver/tvxss/info", 127, 1 << 16, lines, error));
    const std::string version = "Driver Version: " + longLine;
    // The version line has 16 + 300 = 316 characters, so at 127 a piece it yields 127, 127 and 62.
    // The empty line is kept, as is the last one without a newline.
    EXPECT_EQ(lines, (Names{"Board ID: 0x1", version.substr(0, 127), version.substr(127, 127),
                            version.substr(254), "", "last"}));

    std::vector<std::uint8_t> bytes;
    // Reaching the bound is a success: the file is longer than 5 bytes and the first 5 are
    // returned.
    ASSERT_TRUE(VRK::sys::readFixedFile("/proc/driver/tvxss/info", 5, bytes, error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Board");
    EXPECT_FALSE(VRK::sys::readFixedFile("/proc/driver/none", 5, bytes, error));
    // The message names the mapped path, not the fixed one that was asked for.
    EXPECT_NE(error.find(root_ + "/proc/driver/none"), std::string::npos) << error;

    // A file far below the bound is read whole, one far above it up to the bound.
    std::string big;
    // Counting numbers make the content differ along its length, so a lost, repeated or misplaced
    // block would show in the comparison.
    for (int i = 0; big.size() < 100000; ++i) big += std::to_string(i) + "\n";
    make("/proc/driver/tvxss/big", big);
    ASSERT_TRUE(VRK::sys::readFixedFile("/proc/driver/tvxss/big", 16 << 20, bytes, error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
    ASSERT_TRUE(VRK::sys::readFixedFile("/proc/driver/tvxss/big", 70000, bytes, error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big.substr(0, 70000));
}

}  // namespace
