#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "DataStore.h"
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
    EXPECT_EQ(st.st_mode & 07777, 01600u);

    auto store = root.open();
    EXPECT_TRUE(store->exists("a"));
    EXPECT_TRUE(store->exists("b"));
    EXPECT_FALSE(store->exists("A"));  // keys compare exactly
    EXPECT_FALSE(store->fetchBool("a"));
    EXPECT_TRUE(store->fetchBool("c"));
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
    EXPECT_EQ(root.read(kStoreFile),
              "root/qzx:VRK_Port.Name=\"a%20b%09c%0D%0Ad%2520\" 1\r\nplain 0\r\n");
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
    EXPECT_EQ(root.read(kStoreFile),
              "good 0\r\nno-blank-here\r\n\r\n junk\r\n\x01\x02 binary\r\nlast 1\r\n");
}

TEST(DataStore, FailedRewriteLeavesTheOldFileAndTheOldValues) {
    StoreRoot root;
    {
        auto store = root.open();
        store->storeBool("a", true);
    }
    const std::string before = root.read(kStoreFile);
    auto store = root.open();
    // The new copy cannot be created: something else holds its name.
    std::filesystem::create_directories(root.at(kStoreFile) + ".new");
    EXPECT_FALSE(store->storeBool("a", false));
    EXPECT_FALSE(store->storeBool("b", true));
    EXPECT_EQ(root.read(kStoreFile), before);
    EXPECT_TRUE(store->fetchBool("a"));
    EXPECT_FALSE(store->exists("b"));

    std::filesystem::remove(root.at(kStoreFile) + ".new");
    EXPECT_TRUE(store->storeBool("b", true));
    EXPECT_EQ(root.read(kStoreFile), "a 1\r\nb 1\r\n");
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
        for (const char* name : {"", "../victim", "a/b"}) EXPECT_THROW(makeDataStore(name), DataStoreError) << name;
        EXPECT_EQ(root.read("/etc/victim.txt"), "x");
    }
}

TEST(DataStore, LineFormatHelpers) {
    std::string key, value;
    EXPECT_EQ(VRK::DataStoreTxt::formatLine("k", "1"), "k 1\r\n");
    EXPECT_TRUE(VRK::DataStoreTxt::parseLine("k%2 %4", key, value));  // short or bad escapes stay
    EXPECT_EQ(key, "k%2");
    EXPECT_EQ(value, "%4");
    EXPECT_TRUE(VRK::DataStoreTxt::parseLine("%zz%41 x", key, value));
    EXPECT_EQ(key, "%zzA");
}
