// The memory plug-in's instance factory on scripted data adapters: what it
// makes of the memory extents the adapter hands out (none, one, or more
// than the one a server has), with a board of two sockets beside them; the
// Tags of two boards' sockets without the BMC, and those of boards of one
// number.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "MemoryInstanceFactory.h"
#include "MemoryMRATables.h"
#include "MemorySession.h"
#include "SimState.h"
#include "VRKPhysloc.h"
#include "VRKUtil.h"

using memplugin::MemorySession;

namespace {

// Hands out its records in order, as the data adapters do.
template <class Record>
class Scripted {
public:
    int getFirstData(bool, Record& out) {
        _next = 0;
        return getNextData(false, out);
    }
    int getNextData(bool, Record& out) {
        if (_next >= records.size()) return 2;
        out = records[_next++];
        return 0;
    }

    std::vector<Record> records;

private:
    std::size_t _next = 0;
};

MemoryMRAOsMemoryObject extent(unsigned long long blocks) {
    MemoryMRAOsMemoryObject e;
    e.setPurpose("System Memory");
    e.setBlockSize(1);
    e.setNumberOfBlocks(blocks);
    e.setConsumableBlocks(blocks);
    e.setOperationalStatus({2});
    e.setStatusDescriptions({"System memory status: OK"});
    return e;
}

physloc_t location(std::initializer_list<int> bytes) {
    physloc_t l = BMC_physloc_NULL;
    int i = 0;
    for (int b : bytes) l.byte[i++] = static_cast<uint8_t>(b);
    return l;
}

// Board 1 with a module in socket 1 and socket 2 empty.
MemoryMRAMemBoardSlotObject board() {
    MemoryMRAMemBoardSlotObject b;
    b.setSlotPhysLoc(location({0x7A, 0xFF, 0xFF, 1}));
    b.setHealthState(5);
    b.setOperationalStatus(memmra::kStatusOk);
    b.setStatusDescriptions(memmra::kBoardStatusOk);
    b._addMemoryModule(location({0x79, 0xFF, 1, 1}), "DIMM 1", 8192, 26, 8, 64, 72, "QZX Memory", "P-1",
                       "S-1", 5, memmra::kStatusOk, memmra::kModuleStatusOk);
    b._addMemoryModule(location({0x79, 0xFF, 2, 1}), "", 0, 0, 8, 0, 0, "", "", "", 5, memmra::kStatusOk,
                       memmra::kModuleStatusOk);
    return b;
}

class MemoryFactory : public ::testing::Test {
protected:
    MemoryFactory() : _collection(_logger) {
        VRK::VRKUtil::setBroker(_session.broker());
        VRK::VRKPhysloc::init(VRK::VRKPhysloc::PHYSLOC_BMC);
    }
    ~MemoryFactory() override {
        _collection.clear();
        VRK::VRKPhysloc::close(VRK::VRKPhysloc::PHYSLOC_BMC);
    }

    void fill(Scripted<MemoryMRAOsMemoryObject>& extents) {
        Scripted<MemoryMRAMemBoardSlotObject> boards;
        boards.records = {board()};
        Scripted<MemoryMRARedundancySetObject> sets;
        VRK::memory::InstanceFactory(_logger, "root/qzx", _collection).fill(extents, boards, sets);
    }
    std::map<std::string, std::size_t> countByClass() {
        std::map<std::string, std::size_t> counts;
        for (unsigned i = 0; i < _collection.size(); ++i)
            ++counts[_collection.getManagedInstance(i)->getClassName().str()];
        return counts;
    }
    // The factory on these boards and one extent, with the BMC out of reach.
    void fillWithoutTheBmc(std::vector<MemoryMRAMemBoardSlotObject> records) {
        Scripted<MemoryMRAOsMemoryObject> extents;
        extents.records = {extent(16384ull << 20)};
        Scripted<MemoryMRAMemBoardSlotObject> boards;
        boards.records = std::move(records);
        Scripted<MemoryMRARedundancySetObject> sets;
        VRK::VRKPhysloc::close(VRK::VRKPhysloc::PHYSLOC_BMC);
        vrksim::Fault unreachable;
        unreachable.rc = BMC_E_UNREACHABLE;
        vrksim::setFault("bmc.BMC_open", unreachable);
        VRK::memory::InstanceFactory(_logger, "root/qzx", _collection).fill(extents, boards, sets);
    }
    void reachTheBmc() {
        vrksim::clearFault("bmc.BMC_open");
        VRK::VRKPhysloc::init(VRK::VRKPhysloc::PHYSLOC_BMC);
    }
    // The key of every instance of a class, in the collection's order.
    std::vector<std::string> keysOf(const std::string& cls, const char* key = "Tag") {
        std::vector<std::string> keys;
        for (unsigned i = 0; i < _collection.size(); ++i)
            if (_collection.getManagedInstance(i)->getClassName().str() == cls)
                keys.push_back(_collection.getManagedInstance(i)->getPath().getKey(key).str());
        return keys;
    }
    CmpiCpp::CmpiInstance first(const std::string& cls) {
        for (unsigned i = 0; i < _collection.size(); ++i)
            if (_collection.getManagedInstance(i)->getClassName().str() == cls)
                return _collection.getManagedInstance(i)->getInstance();
        throw std::runtime_error("no " + cls);
    }

    MemorySession _session;
    Logger _logger{"VRKMemory"};
    VRK::CmpiManagedInstanceCollection _collection;
};

}  // namespace

// More than one extent is an adapter fault: the first is published, the
// others are logged and skipped, and the boards are still published.  With
// none there is nothing a module realizes, and the rest is published.
TEST_F(MemoryFactory, ExtentsAndTheBoardsBesideThem) {
    const char skipped[] = "VRKMemoryProvider: MemoryOsMemoryMRA returned more than 1 OsMem instance!";
    const struct {
        std::vector<unsigned long long> extents;
        std::size_t published, skippedLines;
    } cases[] = {{{}, 0, 0}, {{8192ull << 20}, 1, 0}, {{8192ull << 20, 4096ull << 20, 1}, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extents.size());
        _collection.clear();
        Scripted<MemoryMRAOsMemoryObject> extents;
        for (unsigned long long blocks : c.extents) extents.records.push_back(extent(blocks));
        LogCapture log;
        fill(extents);
        std::map<std::string, std::size_t> counts = countByClass();
        EXPECT_EQ(counts["VRK_Memory"], c.published);
        EXPECT_EQ(counts["VRK_SystemMemory"], c.published);
        EXPECT_EQ(counts["VRK_RealizesMemoryModule"], c.published);
        EXPECT_EQ(log.count(skipped), c.skippedLines);
        EXPECT_EQ(log.count("catch memory exception"), c.skippedLines);
        if (c.published != 0) {
            EXPECT_EQ(first("VRK_Memory").getProperty("NumberOfBlocks").str(), "8589934592");
        }
        // The board, its slot and both sockets, and the one module.
        EXPECT_EQ(counts["VRK_MemoryBoard"], 1u);
        EXPECT_EQ(counts["VRK_MemoryBoardSlot"], 1u);
        EXPECT_EQ(counts["VRK_MemoryModuleSlot"], 2u);
        EXPECT_EQ(counts["VRK_MemoryModuleSlotLocation"], 2u);
        EXPECT_EQ(counts["VRK_MemoryModule"], 1u);
        EXPECT_EQ(counts["VRK_MemberOfMemoryCollection"], 2u);
        EXPECT_EQ(counts["VRK_MemoryCollection"], 1u);
    }
}

// Socket positions count from 0 on every board, so without location texts
// (no BMC) two boards' sockets and modules would share their Tags: those of
// the second board name it.  With the BMC the location texts tell them
// apart, and every Tag keeps its located form.
TEST_F(MemoryFactory, SocketsOfTwoBoardsWithoutLocationTexts) {
    auto boardOf = [](int number) {
        MemoryMRAMemBoardSlotObject b;
        b.setSlotPhysLoc(location({0x7A, 0xFF, 0xFF, number}));
        for (int socket = 1; socket <= 2; ++socket)
            b._addMemoryModule(location({0x79, 0xFF, socket, number}), "DIMM", 8192, 26, 8, 64, 72,
                               "QZX Memory", "P", "S", 5, memmra::kStatusOk, memmra::kModuleStatusOk);
        return b;
    };
    fillWithoutTheBmc({boardOf(1), boardOf(2)});
    for (const std::string cls : {"VRK_MemoryModuleSlot", "VRK_MemoryModule"}) {
        const std::string prefix = "QZX:" + cls + ":";
        EXPECT_EQ(keysOf(cls), (std::vector<std::string>{prefix + "0", prefix + "1", prefix + "Board2-0",
                                                         prefix + "Board2-1"}));
    }
    EXPECT_EQ(keysOf("VRK_MemoryBoard"),
              (std::vector<std::string>{"QZX:VRK_MemoryBoard:1", "QZX:VRK_MemoryBoard:2"}));

    reachTheBmc();
    for (const std::string cls : {"VRK_MemoryModuleSlot", "VRK_MemoryModule"}) {
        const std::vector<std::string> located = keysOf(cls);
        EXPECT_EQ(std::set<std::string>(located.begin(), located.end()).size(), 4u);
        for (const std::string& tag : located) EXPECT_EQ(tag.find("Board"), std::string::npos) << tag;
    }
}

// Boards of one number (groups of devices that each begin with one
// processor's, boards without a location) would share their keys, located
// or not: each after the first ends its Tags and its slot location's Name in
// its place in the list of boards, and its sockets, without location texts,
// name it so.
TEST_F(MemoryFactory, BoardsOfOneNumber) {
    auto processorOne = [](int place) {
        MemoryMRAMemBoardSlotObject b;
        b.setSlotPhysLoc(location({0x7A, 0xFF, 0xFF, 1}));
        for (int dimm = 1; dimm <= 2; ++dimm)
            b._addMemoryModule(location({0x79, 0xFF, 2 * place + dimm, 1}), "DIMM", 8192, 26, 8, 64, 72,
                               "QZX Memory", "P", "S", 5, memmra::kStatusOk, memmra::kModuleStatusOk);
        return b;
    };
    fillWithoutTheBmc({processorOne(0), processorOne(1), processorOne(2), MemoryMRAMemBoardSlotObject(),
                       MemoryMRAMemBoardSlotObject()});
    auto expectBoardKeys = [&] {
        for (const auto& [cls, key] : {std::pair<std::string, const char*>{"VRK_MemoryBoard", "Tag"},
                                       {"VRK_MemoryBoardSlot", "Tag"},
                                       {"VRK_MemoryBoardSlotLocation", "Name"}}) {
            const std::string prefix = "QZX:" + cls + ":";
            EXPECT_EQ(keysOf(cls, key),
                      (std::vector<std::string>{prefix + "1", prefix + "1-Entry2", prefix + "1-Entry3",
                                                prefix + "0", prefix + "0-Entry5"}))
                << cls;
        }
    };
    expectBoardKeys();
    for (const std::string cls : {"VRK_MemoryModuleSlot", "VRK_MemoryModule"}) {
        const std::string prefix = "QZX:" + cls + ":";
        EXPECT_EQ(keysOf(cls, "Tag"),
                  (std::vector<std::string>{prefix + "0", prefix + "1", prefix + "Board1-Entry2-0",
                                            prefix + "Board1-Entry2-1", prefix + "Board1-Entry3-0",
                                            prefix + "Board1-Entry3-1"}));
    }

    // The location texts of the three boards are one board's.
    reachTheBmc();
    expectBoardKeys();
    std::vector<std::string> located;
    for (const char* socket : {"01", "02", "03", "04", "05", "06"})
        located.push_back(std::string("QZX:VRK_MemoryModule:1-") + socket);
    EXPECT_EQ(keysOf("VRK_MemoryModule", "Tag"), located);
}
