// The "Included" flags.  At start: the ROM variable read (a reader that
// fails leaves no flag), and the reconciliation of a member's stored flag
// with its ROM flag: which of the two wins, what is written where, and what
// a filter that does not hold the member's flag (unreadable, another size,
// an index beyond it) leaves.  A client's change: where it is kept, and a
// store that cannot take it, whether it held the member's key or not.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "InclusionChange.h"
#include "LogCapture.h"

namespace {

using Flags = std::vector<bool>;

// The store in memory, counting its writes; a full one takes none.
class MemoryStore : public VRK::DataStore {
public:
    bool exists(const std::string& key) override { return entries.count(key) > 0; }
    bool storeBool(const std::string& key, bool value) override {
        ++writes;
        if (full) return false;
        entries[key] = value;
        return true;
    }
    bool fetchBool(const std::string& key) override { return exists(key) && entries[key]; }
    bool storeBools(const std::vector<std::pair<std::string, bool>>& list) override {
        for (const auto& [key, value] : list) storeBool(key, value);
        return true;
    }

    std::map<std::string, bool> entries;
    int writes = 0;
    bool full = false;
};

// The ROM variable: every filter written, and the answer of the writer.
std::vector<Flags> romWrites;
int romAnswer = 0;
int writeRom(Flags flags) {
    romWrites.push_back(flags);
    return romAnswer;
}
const VRK::InclusionRom rom{4, writeRom, "writeRom"};

const std::string key = "//host/root/qzx:Member.Name=\"m\"";

// "1011": the flags {true, false, true, true}; "" an unreadable filter.
Flags flags(const std::string& text) {
    Flags result;
    for (char c : text) result.push_back(c == '1');
    return result;
}

struct Case {
    const char* what;
    char stored;         // the store's entry before: '0', '1', or '-' for none
    const char* filter;  // as read at start
    int index;
    int romAnswer;
    bool storedAfter;
    const char* filterAfter;
    bool romWritten;   // once, with filterAfter
    const char* line;  // a line the reconciliation logs, "" for none of its own
};

TEST(InclusionReconcile, StoredFlagWinsAndTheRomSeedsNewMembers) {
    const Case cases[] = {
        {"a new member takes its ROM flag", '-', "1011", 1, 0, false, "1011", false,
         "store value for index 1 from EVs"},
        {"a new member beyond the filter is included", '-', "0000", 4, 0, true, "0000", false,
         "index too large, assume included"},
        {"a new member with an unreadable filter is included", '-', "", 0, 0, true, "", false,
         "index too large, assume included"},
        {"a filter of another size holds no flag", '-', "000", 0, 0, true, "000", false,
         "index too large, assume included"},
        {"a stored flag equal to the ROM flag writes nothing", '1', "1111", 0, 0, true, "1111", false, ""},
        {"a stored flag that differs is written to the ROM whole", '0', "1111", 2, 0, false, "1101", true,
         "EV index 2 value 1 is different than file key //host/root/qzx:Member.Name=\"m\" value 0"},
        {"a failed ROM write keeps the stored flag in the copy", '1', "0000", 3, 3, true, "0001", true,
         "Initial set EV for filter failed with 3"},
        {"a stored member without a ROM flag is left alone", '0', "1111", 9, 0, false, "1111", false, ""},
        {"a stored member with an unreadable filter is left alone", '0', "", 0, 0, false, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore store;
        if (c.stored != '-') store.entries[key] = c.stored == '1';
        Flags filter = flags(c.filter);
        romWrites.clear();
        romAnswer = c.romAnswer;
        LogCapture log;
        Logger logger("test");

        VRK::reconcileInclusion(key, c.index, logger, store, filter, rom);

        ASSERT_EQ(1u, store.entries.count(key));
        EXPECT_EQ(c.storedAfter, store.entries[key]);
        // A stored flag is never written again at start.
        EXPECT_EQ(c.stored == '-' ? 1 : 0, store.writes);
        EXPECT_EQ(flags(c.filterAfter), filter);
        EXPECT_EQ(c.romWritten ? std::vector<Flags>{flags(c.filterAfter)} : std::vector<Flags>{}, romWrites);
        if (*c.line) {
            EXPECT_TRUE(log.contains(c.line)) << log.dump();
        }
        if (!c.romWritten) {
            EXPECT_FALSE(log.contains("Setting initial EV for filter"));
        }
    }
}

// A reader that fills the flags, answering `readAnswer`.
int readAnswer = 0;
int readRom(Flags* into) {
    *into = flags("0110");
    return readAnswer;
}

TEST(InclusionReconcile, AFilterThatCannotBeReadHoldsNoFlag) {
    LogCapture log;
    Logger logger("test");
    Flags filter;
    readAnswer = 0;
    VRK::readInclusionFilter(readRom, filter, logger);
    EXPECT_EQ(flags("0110"), filter);
    EXPECT_TRUE(log.contains("Getting EV for filter worked size = 4"));
    EXPECT_TRUE(log.contains("EV filter value [2] = 1"));

    // What a failing read left behind is not taken for the ROM's flags.
    readAnswer = 3;
    VRK::readInclusionFilter(readRom, filter, logger);
    EXPECT_TRUE(filter.empty());
    EXPECT_TRUE(log.contains("Getting EV for filter failed with 3"));
}

// A client's change to excluded, of a member whose ROM flag is at index 1
// of "1111".  The store takes it first, whether or not it held the member
// (a start whose store could not be written leaves it without the key); a
// store that cannot take it fails the change with 1 and nothing changes.
TEST(InclusionKeep, TheStoreTakesTheChangeFirstOrItFails) {
    struct KeepCase {
        const char* what;
        char stored;  // the store's entry before: '0', '1', or '-' for none
        bool full;    // the store takes no write
        bool withStore;
        int index;
        int romAnswer;
        char storedAfter;  // '-' for none
        const char* filterAfter;
        bool romWritten;  // once, with filterAfter
        bool fails;       // CmpiStatus 1
        const char* line;
    };
    const KeepCase cases[] = {
        {"a stored member", '1', false, true, 1, 0, '0', "1011", true, false,
         "Saving modified value to 0 in EV for index 1"},
        {"a member the store lacks is stored", '-', false, true, 1, 0, '0', "1011", true, false,
         "Saving modified value to 0 in EV for index 1"},
        {"a member the store lacks, the store full", '-', true, true, 1, 0, '-', "1111", false, true,
         "could not store \"Included\" for //host/root/qzx:Member.Name=\"m\""},
        {"a stored member, the store full", '1', true, true, 1, 0, '1', "1111", false, true,
         "could not store \"Included\""},
        {"a member without a ROM flag is stored only", '-', false, true, 4, 0, '0', "1111", false, false, ""},
        {"a failed ROM write is logged; the store and the copy keep the change", '1', false, true, 1, 3, '0',
         "1011", true, false, "writeRom failed with 3"},
        {"without a store the ROM alone takes it", '-', false, false, 1, 0, '-', "1011", true, false,
         "datastore not open, modify not persistent"},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStore store;
        if (c.stored != '-') store.entries[key] = c.stored == '1';
        store.full = c.full;
        Flags filter = flags("1111");
        romWrites.clear();
        romAnswer = c.romAnswer;
        LogCapture log;
        Logger logger("test");

        int code = 0;
        try {
            VRK::keepInclusion(false, key, c.index, logger,
                               VRK::InclusionCopies{c.withStore ? &store : nullptr, filter, rom, true});
        } catch (const CmpiCpp::CmpiStatus& status) {
            code = status.getRC();
        }

        EXPECT_EQ(c.fails ? CMPI_RC_ERR_FAILED : 0, code);
        if (c.storedAfter == '-') {
            EXPECT_EQ(0u, store.entries.count(key));
        } else {
            ASSERT_EQ(1u, store.entries.count(key));
            EXPECT_EQ(c.storedAfter == '1', store.entries[key]);
        }
        EXPECT_EQ(flags(c.filterAfter), filter);
        EXPECT_EQ(c.romWritten ? std::vector<Flags>{flags(c.filterAfter)} : std::vector<Flags>{}, romWrites);
        if (*c.line) {
            EXPECT_TRUE(log.contains(c.line)) << log.dump();
        }
    }
}

}  // namespace
