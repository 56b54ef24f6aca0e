// The controller object: its counters, a refresh that fails, the page flip,
// the lists it hands out, and identify.
#include <gtest/gtest.h>

#include <cstring>

#include "KelvoArrayController.h"
#include "KelvoArrayEventMonitor.h"
#include "KelvoArrayPageSupport.h"
#include "LogCapture.h"
#include "SimState.h"

namespace {

using katest::PageServer;

// Fills in only the instance id and the address, a device node with a LUN of eight zero bytes.
// Everything else keeps its default, so a model found in the controller's record later must come
// from the refresh.
KelvoArrayControllerData recordFor(const std::string& node, std::uint32_t id = 0) {
    static const char kControllerLun[8] = {};
    KelvoArrayControllerAddress address;
    address.set_device_node(node.c_str());
    address.set_lunaddress(kControllerLun);
    KelvoArrayControllerData record;
    record.setInstanceID(id, address);
    return record;
}

// Reduces drives to their serial numbers in list order, so comparing two results checks the order
// as well as the membership.
std::vector<std::string> serials(const std::vector<KelvoArrayPhysicalDisk>& drives) {
    std::vector<std::string> out;
    for (const KelvoArrayPhysicalDisk& d : drives) out.push_back(d.getSerialNumber());
    return out;
}

// A snapshot of the four change counters, which lets a test compare them in one step before and
// after a refresh.
struct Counts {
    std::uint32_t disks, data, significant, arrays;
    bool operator==(const Counts& o) const {
        return disks == o.disks && data == o.data && significant == o.significant && arrays == o.arrays;
    }
};

// The values must follow the order of the fields in Counts. All four have the same type, so a
// swapped pair would still compile.
Counts countsOf(const KelvoArrayController& c) {
    return {c.getDiskVectorCount(), c.getControllerDataCount(),
            c.getPossibleSignificantDiskVectorChangeCount(), c.getOXUArrayVectorCount()};
}

TEST(KelvoArrayController, StartsWithNoCountsAndEveryConsumedCountAllOnes) {
    KelvoArrayController c;
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the list would otherwise split the macro's argument.
    EXPECT_TRUE((countsOf(c) == Counts{0, 0, 0, 0}));
    // All ones differs from the starting count of 0, so a count and its consumed count are unequal
    // from the beginning, before the first refresh.
    EXPECT_EQ(c.getConsumedDiskVectorCount(), 0xFFFFFFFFu);
    EXPECT_EQ(c.getConsumedControllerDataCount(), 0xFFFFFFFFu);
    EXPECT_EQ(c.getConsumedPossibleSignificantDiskVectorChangeCount(), 0xFFFFFFFFu);
    EXPECT_EQ(c.getConsumedOXUArrayVectorCount(), 0xFFFFFFFFu);
    EXPECT_TRUE(c.getAllPhysicalDisks().empty());
}

TEST(KelvoArrayController, RefreshesRaiseTheCountersAndFlipToEqualPages) {
    PageServer server("standard");
    const std::string node = server.nodes().at(0);
    KelvoArrayController c;
    // Without a monitor a refresh counts as one with pending events.
    ASSERT_EQ(c.updateAll(nullptr, recordFor(node)), 0);
    // One refresh raises the disk, data and significant-change counters by one each. The array
    // counter stays at 0, and it still does after later refreshes.
    EXPECT_TRUE((countsOf(c) == Counts{1, 1, 1, 0}));
    KelvoArrayControllerData record = c.getKAData();
    std::string model;
    record.getModel(model);
    EXPECT_FALSE(model.empty());
    EXPECT_STREQ(record.get_controller_address().get_device_node(), node.c_str());

    // A monitor that does not know the controller has nothing pending for it.
    Logger logger("test");
    // The monitor gets the address of this empty list, which is declared first so that it outlives
    // the monitor.
    std::vector<KelvoArrayController*> none;
    KelvoArrayEventMonitor monitor(logger, &none);
    ASSERT_EQ(c.refresh(&monitor), 0);
    // The disk and data counters go up again, but the significant-change counter stays at 1,
    // because no event was pending for this controller.
    EXPECT_TRUE((countsOf(c) == Counts{2, 2, 1, 0}));

    // Both pages hold the same data after the flip.
    std::vector<KelvoArrayPhysicalDisk> front, back;
    c._foreground_page()->get_physical_disks(front);
    c._background_page()->get_physical_disks(back);
    EXPECT_FALSE(front.empty());
    EXPECT_EQ(serials(front), serials(back));
    // The identify data is compared as raw bytes over the whole structure, so a difference in a
    // field that no getter reports would also show.
    zorc_identify_controller_t a, b;
    ASSERT_EQ(c._foreground_page()->get_identify_controller_data(&a), 0);
    ASSERT_EQ(c._background_page()->get_identify_controller_data(&b), 0);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    EXPECT_EQ(serials(c.getAllPhysicalDisks()), serials(front));
    // The controller's own lists must agree with the pages: drives by serial number with the
    // foreground page, volumes by count with the background page.
    EXPECT_EQ(c.getAllLogicalDisks().size(), c._background_page()->logicalDiskCount());
}

TEST(KelvoArrayController, AFailedRefreshChangesNothingButTheCurrentRecord) {
    PageServer server("standard");
    const std::string node = server.nodes().at(0);
    KelvoArrayController c;
    ASSERT_EQ(c.updateAll(nullptr, recordFor(node)), 0);
    // The state after one good refresh is the baseline that both failures below must leave as it
    // is.
    const std::vector<std::string> before = serials(c.getAllPhysicalDisks());
    const Counts counts = countsOf(c);

    struct Case {
        const char* what;
        const char* point;
    };
    // One failure comes when the node is opened, the other when a request is sent to an open node.
    // Both must end in the same return value, 3. The points spell out the path, so the server's
    // first node has to be /dev/tvxss/c0d0 for the faults to take effect.
    for (const Case& k : {Case{"the node is gone", "array.open[/dev/tvxss/c0d0]"},
                          Case{"every request fails", "array.ioctl[/dev/tvxss/c0d0]"}}) {
        SCOPED_TRACE(k.what);
        vrksim::Fault f;
        f.err = ENOENT;
        vrksim::setFault(k.point, f);
        // Id 7 differs from the 0 of the first refresh, so the id read back afterwards tells which
        // of the two records is current.
        KelvoArrayControllerData passed = recordFor(node, 7);
        EXPECT_EQ(c.updateAll(nullptr, passed), 3);
        vrksim::clearFault(k.point);
        EXPECT_TRUE(countsOf(c) == counts);
        EXPECT_EQ(serials(c.getAllPhysicalDisks()), before);
        EXPECT_EQ(c.getKAData().getInstanceID(), 7u);  // the record passed in
        std::string model;
        c.getKAData().getModel(model);
        // A default record supplies the expected model. The model learned by the good refresh must
        // not reappear in the new record, even though the drive list from that refresh is kept.
        KelvoArrayControllerData fresh;
        std::string freshModel;
        fresh.getModel(freshModel);
        EXPECT_EQ(model, freshModel);
    }
}

TEST(KelvoArrayController, ListsAndSnapshotsAreTheCallersCopies) {
    PageServer server("standard");
    KelvoArrayController c;
    ASSERT_EQ(c.updateAll(nullptr, recordFor(server.nodes().at(0))), 0);
    std::vector<KelvoArrayOXUArray> arrays;
    c.getOXUArrays(arrays);
    ASSERT_FALSE(arrays.empty());
    const std::size_t n = arrays.size();
    // The list already holds n arrays from the first call. Appending would give 2n, so the call
    // has to replace the contents.
    c.getOXUArrays(arrays);  // a filled list holds only the controller's arrays
    EXPECT_EQ(arrays.size(), n);
    const std::vector<KelvoArrayPhysicalDisk> members = c.OXUArrayToPhysicals(arrays[0]);
    // The members of an array are its data drives and its spares together.
    EXPECT_EQ(members.size(), arrays[0].dataDisks.size() + arrays[0].spareDisks.size());

    std::vector<KelvoArrayLogicalDisk> volumes = c.getAllLogicalDisks();
    c.setLastLogicalDisks(volumes);
    // Starts with three default entries, so the size matches only if the getter replaces them and
    // does not append.
    std::vector<KelvoArrayLogicalDisk> last(3);
    c.getLastLogicalDisks(last);
    EXPECT_EQ(last.size(), volumes.size());
    std::vector<KelvoArrayPhysicalDisk> drives = c.getAllPhysicalDisks();
    c.setLastAllPhysicalDisks(drives);
    EXPECT_EQ(serials(c.getLastAllPhysicalDisks()), serials(drives));
    // The remembered drive list has to survive these refreshes, and the array counter has to stay
    // at 0 through them as well.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(c.refresh(nullptr), 0);
    EXPECT_EQ(c.getOXUArrayVectorCount(), 0u);
    EXPECT_EQ(serials(c.getLastAllPhysicalDisks()), serials(drives));  // only the setters change them
}

TEST(KelvoArrayController, IdentifyPassesTheDurationOnAndFailsForANodeThatIsGone) {
    PageServer server("standard");
    const std::string node = server.nodes().at(0);
    KelvoArrayController c;
    ASSERT_EQ(c.updateAll(nullptr, recordFor(node)), 0);
    std::vector<KelvoArrayPhysicalDisk> drives = c.getAllPhysicalDisks();
    ASSERT_GE(drives.size(), 2u);

    // One drive the controller holds and one with id 300, which cannot blink. The call must still
    // return 0, blink the first and report the second only in the log.
    std::vector<KelvoArrayPhysicalDisk> chosen{drives[1]};
    KelvoArrayPhysicalDisk far;
    far.setId(300);
    chosen.push_back(far);
    // Must exist before the identify call, or the message about drive 300 would not be captured.
    LogCapture log;
    EXPECT_EQ(c.identifyPhysicalDisks(chosen, 1234567), 0);
    EXPECT_TRUE(log.contains("drive 300 cannot blink"));
    // Read from the simulated controller and not from the object under test, so it shows what was
    // really sent: the duration unchanged and only the id of the drive that can blink.
    const arraysim::json blink = katest::controllerOf(node)["blink"];
    EXPECT_EQ(blink["duration"], 1234567);
    EXPECT_EQ(blink["drives"], arraysim::json::array({drives[1].getId()}));

    EXPECT_EQ(c.identifyAllPhysicalDisks(40), 0);
    EXPECT_EQ(katest::controllerOf(node)["blink"]["duration"], 40);
    // The new request replaces the earlier one: the duration is now 40, and the list has one entry
    // for each drive, with nothing left over from the single-drive call.
    EXPECT_EQ(katest::controllerOf(node)["blink"]["drives"].size(), drives.size());

    vrksim::Fault gone;
    gone.err = ENOENT;
    vrksim::setFault("array.open[" + node + "]", gone);
    // With the node gone, each of the three identify calls reports -1, unlike a failed refresh,
    // which returns 3.
    EXPECT_EQ(c.identifyAllPhysicalDisks(40), -1);
    EXPECT_EQ(c.identifyPhysicalDisks(drives, 40), -1);
    EXPECT_EQ(c.identifyLogicalDisks(c.getAllLogicalDisks(), 40), -1);
    vrksim::clearFault("array.open[" + node + "]");
}

}  // namespace

// A reader of one drive or volume gets exactly the entry the whole list
// holds at that index, on each server's controllers.
TEST(KelvoArrayController, OneEntryByIndexIsTheWholeListsEntry) {
    for (const char* name : {"standard", "partitionable"}) {
        SCOPED_TRACE(name);
        PageServer server(name);
        for (const std::string& node : server.nodes()) {
            SCOPED_TRACE(node);
            KelvoArrayController c;
            ASSERT_EQ(c.updateAll(nullptr, recordFor(node)), 0);
            const std::vector<KelvoArrayLogicalDisk> volumes = c.getAllLogicalDisks();
            const std::vector<KelvoArrayPhysicalDisk> drives = c.getAllPhysicalDisks();
            // The last check uses drives[0], so an empty drive list has to stop the test here.
            // Volumes may be empty; their loop then does nothing.
            ASSERT_FALSE(drives.empty());
            for (std::size_t i = 0; i < volumes.size(); ++i) {
                // A new object for each index, so a reader that left a field unset could not pass
                // with a value from the previous entry.
                KelvoArrayLogicalDisk one;
                ASSERT_TRUE(c.getLogicalDiskAt(i, one));
                EXPECT_EQ(one.getSerialNumber(), volumes[i].getSerialNumber());
                EXPECT_EQ(one.getBlockSize(), volumes[i].getBlockSize());
                EXPECT_EQ(one.getTotalBlocks(), volumes[i].getTotalBlocks());
                EXPECT_EQ(one.getStatus(), volumes[i].getStatus());
                EXPECT_EQ(one.getStripeSize(), volumes[i].getStripeSize());
                EXPECT_EQ(one.dataDiskIDs, volumes[i].dataDiskIDs);
                EXPECT_EQ(one.spareDiskIDs, volumes[i].spareDiskIDs);
                EXPECT_EQ(one.replacedDiskIDs, volumes[i].replacedDiskIDs);
            }
            for (std::size_t i = 0; i < drives.size(); ++i) {
                KelvoArrayPhysicalDisk one;
                ASSERT_TRUE(c.getPhysicalDiskAt(i, one));
                EXPECT_EQ(one.getId(), drives[i].getId());
                EXPECT_EQ(one.getSerialNumber(), drives[i].getSerialNumber());
                EXPECT_EQ(one.getModel(), drives[i].getModel());
                EXPECT_EQ(one.getTotalBlocks(), drives[i].getTotalBlocks());
                EXPECT_EQ(one.getPaths().size(), drives[i].getPaths().size());
                // The lookup by id is the reverse of reading by index, which holds only as long as
                // no two drives in the list share an id.
                EXPECT_EQ(c.physicalDiskIndexOf(static_cast<unsigned int>(drives[i].getId())),
                          static_cast<int>(i));
            }
            KelvoArrayLogicalDisk volume;
            KelvoArrayPhysicalDisk drive;
            // The size is the first index past the end. Both readers must answer false there, also
            // for an empty volume list, where that index is 0.
            EXPECT_FALSE(c.getLogicalDiskAt(volumes.size(), volume));
            EXPECT_FALSE(c.getPhysicalDiskAt(drives.size(), drive));
            // The id asked for has the same low 16 bits as the first drive's id. A lookup that cut
            // it to 16 bits would find that drive at index 0; the whole value matches none, so the
            // answer is -1.
            EXPECT_EQ(c.physicalDiskIndexOf(0x10000u + static_cast<unsigned int>(drives[0].getId())), -1);
        }
    }
}
