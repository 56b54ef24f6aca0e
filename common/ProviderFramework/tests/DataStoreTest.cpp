#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "ChildProcess.h"
#include "DataStore.h"
#include "DataStoreBatch.h"
#include "DataStoreTxt.h"
#include "TempRoot.h"

using VRK::DataStore;
using VRK::DataStoreError;
using VRK::makeDataStore;

namespace {

const char kStoreFile[] = "/etc/cim/VRKTest.txt";

struct StoreRoot : TempRoot {
    StoreRoot() { makeParent(kStoreFile); }
    std::unique_ptr<DataStore> open() const { return std::unique_ptr<DataStore>(makeDataStore("VRKTest")); }
};

}  // namespace

TEST(DataStore, NewFileHasStoreModeAndRoundTripsAcrossReopen) {
    StoreRoot root;
    {
        auto store = root.open();
        EXPECT_FALSE(store->exists("a"));
        EXPECT_FALSE(store->fetchBool("a"));
        EXPECT_TRUE(store->storeBool("a", true));
        EXPECT_TRUE(store->storeBool("b", false));
        EXPECT_TRUE(store->storeBool("a", false));  // replaces, keeps its place
        EXPECT_TRUE(store->storeBool("c", true));
    }
    EXPECT_EQ(root.read(kStoreFile), "a 0\r\nb 0\r\nc 1\r\n");
    struct stat st;
    ASSERT_EQ(stat(root.at(kStoreFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    auto store = root.open();
    EXPECT_TRUE(store->exists("a"));
    EXPECT_TRUE(store->exists("b"));
    EXPECT_FALSE(store->exists("A"));  // keys compare exactly
    EXPECT_FALSE(store->fetchBool("a"));
    EXPECT_TRUE(store->fetchBool("c"));
}

// A store file an earlier build left with mode 01600 reads the same; its
// next rewrite has the store's mode.
TEST(DataStore, AFileWithTheEarlierModeReadsTheSame) {
    StoreRoot root;
    root.write(kStoreFile, "a 1\r\nb 0\r\n");
    ASSERT_EQ(chmod(root.at(kStoreFile).c_str(), 01600), 0);
    auto store = root.open();
    EXPECT_TRUE(store->fetchBool("a"));
    EXPECT_TRUE(store->exists("b"));
    EXPECT_FALSE(store->fetchBool("b"));
    EXPECT_TRUE(store->storeBool("c", true));
    EXPECT_EQ(root.read(kStoreFile), "a 1\r\nb 0\r\nc 1\r\n");
    struct stat st;
    ASSERT_EQ(stat(root.at(kStoreFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST(DataStore, PlainEntriesKeepTheOldLineFormat) {
    StoreRoot root;
    // A store written before: plain keys, the value read as a number.
    root.write(kStoreFile, "root/qzx:VRK_MP.Name=\"1\" 1\r\nother 0\r\nnum 5\r\n");
    auto store = root.open();
    EXPECT_TRUE(store->fetchBool("root/qzx:VRK_MP.Name=\"1\""));
    EXPECT_FALSE(store->fetchBool("other"));
    EXPECT_TRUE(store->fetchBool("num"));
    store->storeBool("other", true);
    EXPECT_EQ(root.read(kStoreFile), "root/qzx:VRK_MP.Name=\"1\" 1\r\nother 1\r\nnum 5\r\n");
}

TEST(DataStore, KeysWithBlanksLineBreaksAndPercentAreEscaped) {
    StoreRoot root;
    const std::string awkward = "root/qzx:VRK_Port.Name=\"a b\tc\r\nd%20\"";
    {
        auto store = root.open();
        store->storeBool(awkward, true);
        store->storeBool("plain", false);
    }
    EXPECT_EQ(root.read(kStoreFile), "root/qzx:VRK_Port.Name=\"a%20b%09c%0D%0Ad%2520\" 1\r\nplain 0\r\n");
    auto store = root.open();
    EXPECT_TRUE(store->exists(awkward));
    EXPECT_TRUE(store->fetchBool(awkward));
    EXPECT_FALSE(store->exists("root/qzx:VRK_Port.Name=\"a"));
}

TEST(DataStore, CorruptOrForeignLinesAreKeptAndDoNotBreakTheStore) {
    StoreRoot root;
    const std::string original = "good 1\r\nno-blank-here\r\n\r\n junk\r\n\x01\x02 binary\r\nlast 1";
    root.write(kStoreFile, original);
    auto store = root.open();
    EXPECT_TRUE(store->fetchBool("good"));
    EXPECT_TRUE(store->fetchBool("last"));  // final line without CR LF
    EXPECT_FALSE(store->exists("no-blank-here"));
    EXPECT_FALSE(store->exists(""));
    EXPECT_TRUE(store->exists("\x01\x02"));
    store->storeBool("good", false);
    EXPECT_EQ(root.read(kStoreFile), "good 0\r\nno-blank-here\r\n\r\n junk\r\n\x01\x02 binary\r\nlast 1");
}

TEST(DataStore, LinesAChangeDoesNotTouchAreWrittenBackByteForByte) {
    StoreRoot root;
    // Foreign lines, lines ending in a bare LF, a blank inside a value, keys
    // an older writer stored with a "%" of their own, and an escaped key.
    const std::string foreign =
        "# written by hand\n"
        "old%20key 1\r\n"
        "root/qzx:VRK_Port.Name=\"a%41b\" 1\r\n"
        "spaced value here\n"
        "\t\r\n"
        "esc%20aped 0\r\n"
        "num 7";
    root.write(kStoreFile, foreign);
    auto store = root.open();
    EXPECT_TRUE(store->fetchBool("old%20key"));  // found under its plain text
    EXPECT_TRUE(store->fetchBool("root/qzx:VRK_Port.Name=\"a%41b\""));
    EXPECT_FALSE(store->exists("root/qzx:VRK_Port.Name=\"aAb\""));
    EXPECT_TRUE(store->exists("esc aped"));

    // Adding an entry keeps every byte before it; the unterminated last
    // line only gets its line end.
    ASSERT_TRUE(store->storeBool("added", true));
    EXPECT_EQ(root.read(kStoreFile), foreign + "\r\nadded 1\r\n");

    // Changing an old "%" key rewrites that one line, escaped as the store
    // writes it now, and it is still found afterwards.
    ASSERT_TRUE(store->storeBool("root/qzx:VRK_Port.Name=\"a%41b\"", false));
    std::string expected = foreign + "\r\nadded 1\r\n";
    const std::string oldLine = "root/qzx:VRK_Port.Name=\"a%41b\" 1\r\n";
    expected.replace(expected.find(oldLine), oldLine.size(), "root/qzx:VRK_Port.Name=\"a%2541b\" 0\r\n");
    EXPECT_EQ(root.read(kStoreFile), expected);
    auto reopened = root.open();
    EXPECT_TRUE(reopened->exists("root/qzx:VRK_Port.Name=\"a%41b\""));
    EXPECT_FALSE(reopened->fetchBool("root/qzx:VRK_Port.Name=\"a%41b\""));
    EXPECT_TRUE(reopened->fetchBool("old%20key"));
}

namespace {

const char* failingStep = nullptr;
int failStep(const char* step) { return failingStep && std::strcmp(step, failingStep) == 0 ? ENOSPC : 0; }

// The store's directory holds the store and its lock file only.
std::set<std::string> directoryEntries(const StoreRoot& root) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root.at("/etc/cim")))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(DataStore, FailedRewriteAtAnyStepLeavesTheOldFileAndTheOldValues) {
    StoreRoot root;
    {
        auto store = root.open();
        store->storeBool("a", true);
    }
    const std::string before = root.read(kStoreFile);
    auto store = root.open();
    VRK::DataStoreTxt::setRewriteFault(failStep);
    for (const char* step : {"lock", "create", "write", "sync", "rename"}) {
        SCOPED_TRACE(step);
        failingStep = step;
        EXPECT_FALSE(store->storeBool("a", false));
        EXPECT_FALSE(store->storeBool("b", true));
        EXPECT_EQ(root.read(kStoreFile), before);
        EXPECT_TRUE(store->fetchBool("a"));
        EXPECT_FALSE(store->exists("b"));
        EXPECT_EQ(directoryEntries(root), (std::set<std::string>{"VRKTest.txt", "VRKTest.txt.lock"}));
    }
    failingStep = nullptr;
    VRK::DataStoreTxt::setRewriteFault(nullptr);
    EXPECT_TRUE(store->storeBool("b", true));
    EXPECT_EQ(root.read(kStoreFile), "a 1\r\nb 1\r\n");
}

namespace {
int syncs = 0;
int countSyncs(const char* step) {
    if (std::strcmp(step, "sync") == 0) ++syncs;
    return failStep(step);
}
}  // namespace

TEST(DataStore, BatchHoldsItsWritesAndStoresThemAllInOneRewrite) {
    StoreRoot root;
    root.write(kStoreFile, "a 1\r\n");
    auto store = root.open();
    auto other = root.open();  // another writer of the same file
    VRK::DataStoreTxt::setRewriteFault(countSyncs);
    syncs = 0;
    {
        VRK::DataStoreBatch batch(*store);
        EXPECT_TRUE(batch.storeBool("b", false));
        EXPECT_TRUE(batch.storeBool("c", true));
        EXPECT_TRUE(batch.storeBool("a", false));
        EXPECT_TRUE(batch.storeBool("b", true));  // a key written twice is stored once, last value
        EXPECT_TRUE(batch.exists("c"));
        EXPECT_TRUE(batch.fetchBool("b"));
        EXPECT_FALSE(batch.fetchBool("a"));
        EXPECT_FALSE(store->exists("c"));
        EXPECT_EQ(root.read(kStoreFile), "a 1\r\n");
        EXPECT_TRUE(other->storeBool("d", true));  // written meanwhile: kept
        EXPECT_EQ(syncs, 1);
    }
    EXPECT_EQ(syncs, 2);
    EXPECT_EQ(root.read(kStoreFile), "a 0\r\nd 1\r\nb 1\r\nc 1\r\n");
    EXPECT_TRUE(store->fetchBool("c"));

    // A batch whose rewrite fails stores none of its entries.
    failingStep = "rename";
    VRK::DataStoreBatch failing(*store);
    failing.storeBool("a", true);
    failing.storeBool("e", true);
    EXPECT_FALSE(failing.commit());
    failingStep = nullptr;
    VRK::DataStoreTxt::setRewriteFault(nullptr);
    EXPECT_EQ(root.read(kStoreFile), "a 0\r\nd 1\r\nb 1\r\nc 1\r\n");
    EXPECT_FALSE(store->fetchBool("a"));
    EXPECT_FALSE(store->exists("e"));
    EXPECT_TRUE(failing.commit());  // nothing is held any more
}

// Root writes wherever it likes, so the read-only directory is tried as
// another user, in a child process.
TEST(DataStore, ReadOnlyDirectoryFailsTheWriteAndKeepsTheStore) {
    StoreRoot root;
    root.write(kStoreFile, "a 1\r\n");
    const uid_t nobody = 65534;
    ASSERT_EQ(chown(root.at(kStoreFile).c_str(), nobody, nobody), 0);
    for (const char* dir : {"", "/etc", "/etc/cim"}) ASSERT_EQ(chmod(root.at(dir).c_str(), 0755), 0) << dir;
    vrktest::ChildResult child = vrktest::inChild([&]() -> std::string {
        if (setgid(nobody) != 0 || setuid(nobody) != 0) return "cannot become another user";
        auto store = root.open();
        if (store->storeBool("a", false)) return "write into a read-only directory reported success";
        if (!store->fetchBool("a")) return "memory took the value that was not written";
        if (store->storeBool("b", true)) return "added entry reported success";
        return "";
    });
    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.text, "");
    EXPECT_EQ(root.read(kStoreFile), "a 1\r\n");
}

// A small file system of its own, filled up, in a mount namespace of a child
// process.
TEST(DataStore, FullFileSystemFailsTheWriteAndKeepsTheStore) {
    StoreRoot root;
    const std::string dir = root.at("/etc/cim");
    vrktest::ChildResult child = vrktest::inChild([&]() -> std::string {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
            return std::string("skip: no mount namespace: ") + std::strerror(errno);
        root.write(kStoreFile, "a 1\r\n");
        auto store = root.open();
        // Fill the file system to its last byte.
        {
            std::ofstream filler(dir + "/filler", std::ios::binary);
            std::string block(1024, 'x');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
            }
        }
        {
            std::ofstream filler(dir + "/filler2", std::ios::binary);
            while (filler.put('x') && filler.flush()) {
            }
        }
        if (store->storeBool("a", false)) return "write on a full file system reported success";
        if (!store->fetchBool("a")) return "memory took the value that was not written";
        if (root.read(kStoreFile) != "a 1\r\n") return "store changed: " + root.read(kStoreFile);
        std::filesystem::remove(dir + "/filler");
        if (!store->storeBool("a", false)) return "write failed with room again";
        if (root.read(kStoreFile) != "a 0\r\n") return "store after the write: " + root.read(kStoreFile);
        return "";
    });
    if (child.text.rfind("skip:", 0) == 0) GTEST_SKIP() << child.text;
    EXPECT_TRUE(child.exited);
    EXPECT_EQ(child.text, "");
}

TEST(DataStore, WriterKilledBeforeItsRenameLeavesTheWholeOldStore) {
    StoreRoot root;
    root.write(kStoreFile, "a 1\r\nb 0\r\n");
    vrktest::ChildResult child = vrktest::inChild([&]() -> std::string {
        VRK::DataStoreTxt::setRewriteFault([](const char* step) {
            if (std::strcmp(step, "rename") == 0) ::raise(SIGKILL);
            return 0;
        });
        auto store = root.open();
        store->storeBool("c", true);
        return "not killed";
    });
    EXPECT_FALSE(child.exited);
    EXPECT_EQ(child.status, SIGKILL);
    EXPECT_EQ(root.read(kStoreFile), "a 1\r\nb 0\r\n");
    // The next writer is not held up by the dead one's lock or copy.
    auto store = root.open();
    EXPECT_TRUE(store->storeBool("c", true));
    EXPECT_EQ(root.read(kStoreFile), "a 1\r\nb 0\r\nc 1\r\n");
}

TEST(DataStore, UnopenableFileOrBadNameThrows) {
    {
        TempRoot root;  // no /etc/cim directory at all
        EXPECT_THROW(makeDataStore("VRKTest"), DataStoreError);
    }
    {
        StoreRoot root;
        std::filesystem::create_directories(root.at(kStoreFile));  // a directory in its place
        EXPECT_THROW(makeDataStore("VRKTest"), DataStoreError);
    }
    {
        StoreRoot root;
        root.write("/etc/victim.txt", "x");
        for (const char* name : {"", "../victim", "a/b"})
            EXPECT_THROW(makeDataStore(name), DataStoreError) << name;
        EXPECT_EQ(root.read("/etc/victim.txt"), "x");
    }
}

TEST(DataStore, LineFormatHelpers) {
    std::string key, value;
    EXPECT_EQ(VRK::DataStoreTxt::formatLine("k", "1"), "k 1\r\n");
    EXPECT_TRUE(VRK::DataStoreTxt::parseLine("k%2 %4", key, value));  // short or bad escapes stay
    EXPECT_EQ(key, "k%2");
    EXPECT_EQ(value, "%4");
    // Only the escapes the store writes are decoded.
    EXPECT_TRUE(VRK::DataStoreTxt::parseLine("%zz%41%20%25 x", key, value));
    EXPECT_EQ(key, "%zz%41 %");
}
