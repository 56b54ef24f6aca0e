// The refresh sequence of a snapshot page: which commands a refresh sends
// (the reuse rule, the PCI request once), how each step's failure ends it,
// the scans' edge rows, copying pages, and blinking.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "KelvoArrayPageSupport.h"
#include "SimState.h"

namespace katest {
namespace {

// The first controller's node on the "standard" server. The tests open it, filter the command log
// by it and build fault point names from it, so all three uses must keep the same spelling.
const std::string kNode = "/dev/tvxss/c0d0";

// A multiset keeps repeats, so count() tells how often a command went out and not just whether it
// did. commandsTo has already dropped the open and close entries.
std::multiset<std::string> commandNames(const std::string& node) {
    std::multiset<std::string> names;
    for (const arraysim::CommandRecord& r : commandsTo(node)) names.insert(r.command);
    return names;
}

// The indexes one command was sent for, each listed once however often it was repeated. This shows
// which volume or enclosure numbers a scan probed, including those that gave no record.
std::set<int> indexesOf(const std::string& node, const std::string& command) {
    std::set<int> out;
    for (const arraysim::CommandRecord& r : commandsTo(node))
        if (r.command == command) out.insert(r.index);
    return out;
}

// rc is the result of the ioctl itself and status the command status delivered with it, so
// fault(0, 2) is a request that went through but was refused, while fault(-1) fails before its
// status counts. The mode defaults to Always; Once hits a single request and lets the following
// ones pass.
vrksim::Fault fault(int rc, int status = 1, vrksim::Fault::Mode mode = vrksim::Fault::Mode::Always) {
    vrksim::Fault f;
    f.rc = rc;
    f.mode = mode;
    f.data = {{"status", status}};
    return f;
}

// The first refresh has no previous page and must read everything. The second gets the foreground
// page and rescan false, and may send only the commands whose data changes while the controller
// runs.
TEST(KelvoArrayPageRefresh, WithoutPendingEventsOnlyTheChangingDataIsReadAgain) {
    PageServer server("standard");
    KelvoArrayControllerPrivateData foreground;
    ASSERT_EQ(refresh(foreground, kNode, true, nullptr), 0);
    const std::multiset<std::string> first = commandNames(kNode);
    for (const char* command :
         {"pciInfo", "identifyController", "postedWriteStatus", "inquiry", "subsystemInfo",
          "controllerParameters", "identifyLogicalDrive", "statistics"})
        EXPECT_GE(first.count(command), 1u) << command;

    // The copy takes over the buffers of the foreground page and the knowledge that the PCI
    // request was already made. The log is cleared afterwards so that it holds the second refresh
    // alone.
    KelvoArrayControllerPrivateData background(foreground);  // as after a flip
    arraysim::clearCommandLog();
    ASSERT_EQ(refresh(background, kNode, false, &foreground), 0);
    const std::multiset<std::string> again = commandNames(kNode);
    // mirrorGroups appears here but not in the list above, because the first refresh of this
    // server is not required to send it.
    for (const char* command :
         {"pciInfo", "identifyController", "postedWriteStatus", "inquiry", "subsystemInfo",
          "controllerParameters", "identifyLogicalDrive", "mirrorGroups", "statistics"})
        EXPECT_EQ(again.count(command), 0u) << command;
    // The counts follow from the server's contents: two commands for each of 4 volumes, one for
    // each of 9 drives and one for each of 2 enclosures, while erase progress is read once for the
    // whole controller.
    EXPECT_EQ(again.count("logicalDriveStatus"), 4u);
    EXPECT_EQ(again.count("senseConfiguration"), 4u);
    EXPECT_EQ(again.count("identifyPhysicalDevice"), 9u);
    EXPECT_EQ(again.count("busParameters"), 2u);
    EXPECT_EQ(again.count("eraseProgress"), 1u);
    // The host device nodes are not searched again either.
    for (const arraysim::CommandRecord& r : arraysim::commandLog()) EXPECT_NE(r.command, "logicalUnit");
    // No node search and no statistics command ran in this refresh, so the device name and the
    // error counter checked below can only have come over from the earlier page.
    std::vector<KelvoArrayLogicalDisk> volumes;
    background.get_logical_disks(volumes);
    ASSERT_EQ(volumes.size(), 4u);
    EXPECT_EQ(volumes[2].getOSName(), "/dev/tvxss/host0/c0d2");
    std::vector<KelvoArrayPhysicalDisk> drives;
    background.get_physical_disks(drives);
    EXPECT_EQ(drives[0].getDiskStatistics().eccRecoveredReadErrors, 12u);

    // Pending events: everything again, save the PCI identity.
    arraysim::clearCommandLog();
    // A previous page is passed here too, yet rescan true takes precedence and the data is read
    // anew. pciInfo stays at zero because it depends on the page's own history and not on the
    // rescan flag.
    ASSERT_EQ(refresh(background, kNode, true, &foreground), 0);
    const std::multiset<std::string> rescan = commandNames(kNode);
    EXPECT_EQ(rescan.count("pciInfo"), 0u);
    for (const char* command : {"identifyController", "postedWriteStatus", "inquiry", "subsystemInfo",
                                "controllerParameters", "identifyLogicalDrive", "statistics"})
        EXPECT_GE(rescan.count(command), 1u) << command;
}

// Without pending events the previous page decides which volume and enclosure numbers are asked.
// Something that turns up in between stays unseen until a refresh with rescan true.
TEST(KelvoArrayPageRefresh, NumbersThePreviousPageLacksAreNotProbed) {
    PageServer server("standard");
    vrksim::set("array.controllers.0.logicalDrives.1.status", 2);  // not configured for now
    // An enclosure with no bays gets no record, which leaves one of the server's two.
    vrksim::set("array.controllers.0.enclosures.1.bays", 0);
    KelvoArrayControllerPrivateData foreground;
    ASSERT_EQ(refresh(foreground, kNode, true, nullptr), 0);
    EXPECT_EQ(foreground.logicalDiskCount(), 3u);
    EXPECT_EQ(foreground.enclosureRecordCount(), 1u);
    // Drives 4 and 5 belong to no volume now but are on the controller.
    EXPECT_EQ(foreground.physicalDiskCount(), 9u);

    // Both now answer normally again, so the gaps expected below come from the reuse rule and not
    // from the simulated controller.
    vrksim::set("array.controllers.0.logicalDrives.1.status", 0);
    vrksim::set("array.controllers.0.enclosures.1.bays", 12);
    KelvoArrayControllerPrivateData background(foreground);
    arraysim::clearCommandLog();
    ASSERT_EQ(refresh(background, kNode, false, &foreground), 0);
    // Volume 1 has no record in the foreground page, so its number is skipped while 2 and 3 after
    // it are still asked. Enclosure index 1 is left out in the same way.
    EXPECT_EQ(indexesOf(kNode, "logicalDriveStatus"), (std::set<int>{0, 2, 3}));
    EXPECT_EQ(indexesOf(kNode, "busParameters"), (std::set<int>{0}));
    EXPECT_EQ(background.logicalDiskCount(), 3u);
    EXPECT_EQ(background.enclosureRecordCount(), 1u);
}

TEST(KelvoArrayPageRefresh, ThePciRequestGoesOutOnAPagesFirstRefreshOnly) {
    PageServer server("standard");
    KelvoArrayControllerPrivateData page;
    // This point is named by node and not by command, so the Once fault is used up by the first
    // ioctl of the refresh, which is the PCI request. The later steps would succeed, but the
    // refresh ends before reaching them.
    vrksim::setFault("array.ioctl[" + kNode + "]", fault(-1, 0, vrksim::Fault::Mode::Once));
    EXPECT_EQ(refresh(page, kNode, true, nullptr), -1);  // the PCI request failed: step 1
    EXPECT_EQ(commandNames(kNode).count("identifyController"), 0u);
    arraysim::clearCommandLog();
    EXPECT_EQ(refresh(page, kNode, true, nullptr), 0);
    // The page counts the request as made even though it failed. A retry on the same page
    // therefore succeeds without PCI data.
    EXPECT_EQ(commandNames(kNode).count("pciInfo"), 0u);
    KelvoArrayControllerPCIInfo pci;
    page.getPCIInfo(pci);
    EXPECT_EQ(pci.boardId, 0u);  // the record stays as the failed read left it

    // The once-only rule is kept per page: a new page sends its own request and fills the record,
    // and a second refresh of that page does not ask again.
    KelvoArrayControllerPrivateData other;
    arraysim::clearCommandLog();
    EXPECT_EQ(refresh(other, kNode, true, nullptr), 0);
    EXPECT_EQ(commandNames(kNode).count("pciInfo"), 1u);
    other.getPCIInfo(pci);
    EXPECT_EQ(pci.boardId, 0x33541EF7u);
    EXPECT_EQ(pci.bus, 3);
    arraysim::clearCommandLog();
    EXPECT_EQ(refresh(other, kNode, true, nullptr), 0);
    EXPECT_EQ(commandNames(kNode).count("pciInfo"), 0u);
}

// One row of the failure table: the fault to set, the result expected from update_controller and
// the record counts left in the page. The text in what labels each failed expectation, since all
// rows run through the same loop.
struct StepCase {
    const char* what;
    const char* point;
    vrksim::Fault fault;
    int result;
    // What the page holds afterwards: logical drives, drives, enclosures.
    int volumes, drives, enclosures;
};

// A failed ioctl is any result but 0: a driver may give a positive one, and
// the stale command status of the step before must not pass it.
TEST(KelvoArrayPageRefresh, EachStepsFailureEndsTheRefreshAsSpecified) {
    using M = vrksim::Fault::Mode;
    // The inquiry has a fault point of its own, named by node instead of a command byte. The
    // string must outlive the table, which stores only its c_str() pointer.
    const std::string inquiry = "array.inquiry[" + kNode + "]";
    // Status 2 is tolerated for posted write status, inquiry and erase progress, but ends the
    // refresh for the other controller-wide steps. Erase progress also tolerates a failed ioctl,
    // though not status 1. Where the result is -1 the counts are 0, as the scans have not filled
    // anything yet. In the scans a Once fault costs one record, for example 4 volumes become 3
    // while the 9 drives and 2 enclosures remain.
    const StepCase cases[] = {
        {"identify controller, status 2", "array.command[0x11]", fault(0, 2), -1, 0, 0, 0},
        {"identify controller, ioctl", "array.command[0x11]", fault(-1), -1, 0, 0, 0},
        {"identify controller, ioctl gives 1", "array.command[0x11]", fault(1), -1, 0, 0, 0},
        {"posted write status, status 2", "array.command[0xc1]", fault(0, 2), 0, 4, 9, 2},
        {"posted write status, status 1", "array.command[0xc1]", fault(0, 1), -1, 0, 0, 0},
        {"posted write status, ioctl", "array.command[0xc1]", fault(-1), -1, 0, 0, 0},
        {"posted write status, ioctl gives 1", "array.command[0xc1]", fault(1), -1, 0, 0, 0},
        {"inquiry, status 2", inquiry.c_str(), fault(0, 2), 0, 4, 9, 2},
        {"inquiry, status 3", inquiry.c_str(), fault(0, 3), -1, 0, 0, 0},
        {"inquiry, ioctl", inquiry.c_str(), fault(-1), -1, 0, 0, 0},
        {"inquiry, ioctl gives 1", inquiry.c_str(), fault(1), -1, 0, 0, 0},
        {"subsystem info, status 2", "array.command[0x66]", fault(0, 2), -1, 0, 0, 0},
        {"subsystem info, ioctl", "array.command[0x66]", fault(-1), -1, 0, 0, 0},
        {"subsystem info, ioctl gives 1", "array.command[0x66]", fault(1), -1, 0, 0, 0},
        {"controller parameters, status 2", "array.command[0x64]", fault(0, 2), -1, 0, 0, 0},
        {"controller parameters, ioctl", "array.command[0x64]", fault(-1), -1, 0, 0, 0},
        {"controller parameters, ioctl gives 1", "array.command[0x64]", fault(1), -1, 0, 0, 0},
        {"erase progress, status 2", "array.command[0xe5]", fault(0, 2), 0, 4, 9, 2},
        {"erase progress, status 1", "array.command[0xe5]", fault(0, 1), -1, 0, 0, 0},
        {"erase progress, ioctl", "array.command[0xe5]", fault(-1), 0, 4, 9, 2},
        {"erase progress, ioctl gives 1", "array.command[0xe5]", fault(1), 0, 4, 9, 2},
        {"one volume's status", "array.command[0x12]", fault(0, 1, M::Once), 0, 3, 9, 2},
        {"one volume's configuration", "array.command[0x50]", fault(-1, 1, M::Once), 0, 3, 9, 2},
        {"one volume's identify", "array.command[0x10]", fault(0, 4, M::Once), 0, 3, 9, 2},
        {"one drive's identify", "array.command[0x15]", fault(0, 1, M::Once), 0, 4, 8, 2},
        {"one drive's identify, ioctl", "array.command[0x15]", fault(-1, 1, M::Once), 0, 4, 8, 2},
        {"one drive's identify, ioctl gives 1", "array.command[0x15]", fault(1, 1, M::Once), 0, 4, 8, 2},
        {"one enclosure", "array.command[0x65]", fault(0, 1, M::Once), 0, 4, 9, 1},
    };
    // Every row starts from its own server copy and an empty page, so the counts cannot include
    // records from the row before.
    for (const StepCase& c : cases) {
        PageServer server("standard");
        // Set after the PageServer is built, because its constructor runs discovery and a Once
        // fault should be left for the refresh.
        vrksim::setFault(c.point, c.fault);
        KelvoArrayControllerPrivateData page;
        EXPECT_EQ(refresh(page, kNode, true, nullptr), c.result) << c.what;
        EXPECT_EQ(static_cast<int>(page.logicalDiskCount()), c.volumes) << c.what;
        EXPECT_EQ(static_cast<int>(page.physicalDiskCount()), c.drives) << c.what;
        EXPECT_EQ(static_cast<int>(page.enclosureRecordCount()), c.enclosures) << c.what;
        // What the steps before the failure wrote stays in the page.
        KelvoArrayControllerPCIInfo pci;
        // No row breaks the PCI request, which comes before all the steps listed, so the board id
        // must be there even when the refresh returned -1.
        page.getPCIInfo(pci);
        EXPECT_EQ(pci.boardId, 0x33541EF7u) << c.what;
        zorc_identify_controller_t identify;
        // Only the identify controller rows leave that buffer unfilled; all other rows fail later
        // and must still hold it. Building a std::string compares the text, where comparing two
        // char pointers would compare addresses.
        if (std::string(c.point) != "array.command[0x11]") {
            ASSERT_EQ(page.get_identify_controller_data(&identify), 0) << c.what;
            EXPECT_EQ(identify.bytes[0], 4) << c.what;  // four configured volumes
        }
    }
}

// Losing the statistics of one drive neither drops the drive nor fails the refresh. The Once fault
// hits the first drive: it reports no MNP data and zero counters, and the next drive is read
// normally.
TEST(KelvoArrayPageRefresh, FailedDrivesStatisticsLeaveTheRecordUsable) {
    PageServer server("standard");
    vrksim::setFault("array.command[0xa0]", fault(0, 1, vrksim::Fault::Mode::Once));
    KelvoArrayControllerPrivateData page;
    ASSERT_EQ(refresh(page, kNode, true, nullptr), 0);
    std::vector<KelvoArrayPhysicalDisk> drives;
    page.get_physical_disks(drives);
    ASSERT_EQ(drives.size(), 9u);
    EXPECT_FALSE(drives[0].hasMNPData());
    EXPECT_EQ(drives[0].getDiskStatistics().sectorsRead, 0u);
    EXPECT_TRUE(drives[1].hasMNPData());
}

// A minimal volume on the given data drives. Adding 10 keeps the end of the unique id at two
// digits for numbers 0 to 89, so number 5 ends in 15 and all ids have the same length.
json volume(int number, std::vector<int> data) {
    return {
        {"number", number},    {"status", 0},
        {"raidCode", 0},       {"blockSize", 512},
        {"totalBlocks", 1000}, {"uniqueId", "60a5e1700000000000000000000000" + std::to_string(10 + number)},
        {"dataDrives", data},  {"blocksPerDrive", 1000}};
}

TEST(KelvoArrayPageRefresh, ScansStopAtTheCountsTheControllerReports) {
    PageServer server("standard");
    // Two configured volumes, numbered 0 and 5: numbers 0 to 5 are probed.
    vrksim::set("array.controllers.0.logicalDrives", json::array({volume(0, {0, 1}), volume(5, {2})}));
    // Two enclosures, at box indexes 0 and 3 (index 1 has no bays).
    vrksim::set("array.controllers.0.enclosures",
                json::array({{{"boxIndex", 0}, {"boxNumber", 1}, {"bays", 8}, {"port", "1I"}},
                             {{"boxIndex", 1}, {"boxNumber", 4}, {"bays", 0}, {"port", "1E"}},
                             {{"boxIndex", 3}, {"boxNumber", 2}, {"bays", 12}, {"port", "1E"}}}));
    vrksim::set("array.controllers.0.overrides.identifyController",
                json::array({{{"offset", 160}, {"hex", "02"}}}));
    KelvoArrayControllerPrivateData page;
    ASSERT_EQ(refresh(page, kNode, true, nullptr), 0);
    // The scan goes on through the unused numbers 1 to 4 until it has found both volumes, and
    // stops at 5. Ending after two probes would lose volume 5.
    EXPECT_EQ(indexesOf(kNode, "logicalDriveStatus"), (std::set<int>{0, 1, 2, 3, 4, 5}));
    // Index 1 has no bays and index 2 is not described, so both are asked without counting as
    // found. The second real enclosure is at index 3, where the scan ends.
    EXPECT_EQ(indexesOf(kNode, "busParameters"), (std::set<int>{0, 1, 2, 3}));
    std::vector<KelvoArrayEnclosure> enclosures;
    page.get_enclosures(enclosures);
    ASSERT_EQ(enclosures.size(), 2u);
    // On the converted enclosure this getter gives the box index, 0 and 3 here, and not the
    // described boxNumber, which is 1 and 2.
    EXPECT_EQ(enclosures[0].getEnclosureBoxNumber(), 0);
    EXPECT_EQ(enclosures[1].getEnclosureBoxNumber(), 3);
    page.get_enclosures(enclosures);
    EXPECT_EQ(enclosures.size(), 2u);  // replaced, not appended
    std::vector<KelvoArrayPhysicalDisk> drives;
    // Unlike get_enclosures, this call leaves existing entries in place, so two calls give 9 + 9 =
    // 18. Callers that reuse a vector must clear it themselves.
    page.get_physical_disks(drives);
    page.get_physical_disks(drives);
    EXPECT_EQ(drives.size(), 18u);  // appended
    std::vector<KelvoArrayLogicalDisk> volumes;
    page.get_logical_disks(volumes);
    ASSERT_EQ(volumes.size(), 2u);
    // The position in the vector is not the volume number: the second entry is volume 5.
    EXPECT_EQ(volumes[1].getLogicalVolumeNumber(), 5u);
}

TEST(KelvoArrayPageRefresh, ControllerCapabilitiesAndLookups) {
    PageServer server("standard");
    KelvoArrayControllerPrivateData fresh;
    // Before its first refresh a page has no identify buffer, and says so with -1 instead of a
    // count of 0. The erase lookup differs: without a buffer it answers 0.
    EXPECT_EQ(fresh.number_of_configured_logical_drives(), -1);
    EXPECT_EQ(fresh.get_identify_controller_data(nullptr), -1);
    zorc_identify_controller_t identify;
    EXPECT_EQ(fresh.get_identify_controller_data(&identify), -1);
    EXPECT_EQ(fresh.get_physical_drive_erase_status(0), 0);

    // Byte 0 carries the volume count in the failure test above, where it is 4. Here it is ff and
    // the page reports 2, the bytes 02 00 at offset 154 read low byte first. The volume scan then
    // ends after volumes 0 and 1.
    vrksim::set("array.controllers.0.overrides.identifyController",
                json::array({{{"offset", 0}, {"hex", "ff"}}, {{"offset", 154}, {"hex", "0200"}}}));
    vrksim::set("array.controllers.0.physicalDrives.2.erase.status", 2);
    KelvoArrayControllerPrivateData page;
    ASSERT_EQ(refresh(page, kNode, true, nullptr), 0);
    EXPECT_EQ(page.number_of_configured_logical_drives(), 2);
    EXPECT_EQ(page.logicalDiskCount(), 2u);
    EXPECT_EQ(page.get_identify_controller_data(nullptr), -1);
    EXPECT_TRUE(page.multiPathSupported());
    EXPECT_TRUE(page.supports_gas_gauge());
    EXPECT_TRUE(page.getSupportsKelvoCarrierAuthentication());
    EXPECT_EQ(page.getAcceleratorStatus(0), KA_ACCELERATOR_ENABLED);
    EXPECT_EQ(page.getAcceleratorStatus(40), KA_ACCELERATOR_UNKNOWN);  // no extended cache bitmap
    EXPECT_EQ(page.get_physical_drive_erase_status(2), 2);
    // With an erase buffer present, a drive number outside it gives -1, which keeps a bad number
    // apart from the 0 of a drive that is not being erased.
    EXPECT_EQ(page.get_physical_drive_erase_status(5000), -1);
    KA_physical_disk record;
    EXPECT_EQ(page.get_KA_physical_disk(2, &record), 0);
    // The erase status read for the controller shows up in the status of the drive's own record,
    // so the two lookups agree on drive 2.
    EXPECT_EQ(record.getStatus(), KA_DISK_STATUS_ERASE_IN_PROGRESS);
    EXPECT_EQ(page.get_KA_physical_disk(77, &record), -1);
    KA_logical_disk volumeRecord;
    // The server describes volume 3, but the reported count of 2 ended the scan before it, so the
    // page has no record to copy out.
    EXPECT_EQ(page.get_KA_logical_disk(3, &volumeRecord), -1);
    KA_enclosure enclosureRecord;
    EXPECT_EQ(page.get_KA_enclosure(1, &enclosureRecord), 0);
    EXPECT_EQ(enclosureRecord.getBoxNumber(), 2);

    // A controller without erase progress: no buffer, every lookup 0.
    vrksim::set("array.controllers.0.features.eraseProgress", false);
    // A new page is needed here, since the one above already holds an erase buffer.
    KelvoArrayControllerPrivateData noErase;
    arraysim::clearCommandLog();
    ASSERT_EQ(refresh(noErase, kNode, true, nullptr), 0);
    EXPECT_EQ(commandNames(kNode).count("eraseProgress"), 0u);
    EXPECT_EQ(noErase.get_physical_drive_erase_status(2), 0);
    EXPECT_EQ(noErase.get_logical_drive_erase_status(0), 0);
}

TEST(KelvoArrayPageRefresh, APageCopiedOntoAnotherIsAnIndependentCopy) {
    PageServer server("standard");
    KelvoArrayControllerPrivateData three;
    json described = arraysim::description()["controllers"][0]["enclosures"];
    // A third enclosure makes this page larger than the one assigned over it later, so the
    // assignment has to shrink the list from 3 to 2 and not merely overwrite its entries.
    described.push_back(
        {{"boxIndex", 2}, {"boxNumber", 3}, {"bays", 4}, {"port", "1E"}, {"serialNumber", "KEX9"}});
    vrksim::set("array.controllers.0.enclosures", described);
    ASSERT_EQ(refresh(three, kNode, true, nullptr), 0);
    ASSERT_EQ(three.enclosureRecordCount(), 3u);

    vrksim::set("array.controllers.0.enclosures.2.bays", 0);
    // Changed after the first page was read, so a failed carrier seen in it later proves that the
    // drive data was replaced too.
    vrksim::set("array.controllers.0.physicalDrives.7.carrier.authentication", 5);  // a failed carrier
    auto two = std::make_unique<KelvoArrayControllerPrivateData>();
    ASSERT_EQ(refresh(*two, kNode, true, nullptr), 0);
    ASSERT_EQ(two->enclosureRecordCount(), 2u);
    three = *two;
    two.reset();  // nothing of the copy may point into the source
    EXPECT_EQ(three.enclosureRecordCount(), 2u);
    std::vector<KelvoArrayEnclosure> enclosures;
    three.get_enclosures(enclosures);
    EXPECT_EQ(enclosures.size(), 2u);
    std::vector<KelvoArrayPhysicalDisk> drives;
    // The flag is raised while the drives are converted and not by the refresh or the copy. Asking
    // before get_physical_disks gives false even though drive 7 has already failed.
    EXPECT_FALSE(three.getUnauthenticatedDisksDetected());
    three.get_physical_disks(drives);  // the records consult the copy
    EXPECT_EQ(drives[7].getStatus(), KA_DISK_STATUS_NOT_AUTHENTICATED);
    EXPECT_TRUE(three.getUnauthenticatedDisksDetected());
    EXPECT_NE(drives[0].getRemainingBlocks(),
              drives[0].getTotalBlocks() - 32768);  // volume blocks from the copy
    std::vector<KelvoArrayLogicalDisk> volumes;
    three.get_logical_disks(volumes);
    EXPECT_EQ(volumes.size(), 4u);
    // Taken before the original is emptied below. It must keep its own buffers, so the posted
    // write data and all 9 drives are still there once the other page has none.
    KelvoArrayControllerPrivateData copied(three);
    three = KelvoArrayControllerPrivateData();  // an empty page releases every buffer
    EXPECT_EQ(three.physicalDiskCount(), 0u);
    zorc_posted_write_status_t posted;
    EXPECT_EQ(three.get_posted_write_status_data(&posted), -1);
    EXPECT_EQ(copied.get_posted_write_status_data(&posted), 0);
    EXPECT_EQ(copied.physicalDiskCount(), 9u);
}

TEST(KelvoArrayPageRefresh, BlinkSetsHoldDriveNumbersUpTo255) {
    PageServer server("standard");
    KelvoArrayControllerPrivateData page;
    ASSERT_EQ(refresh(page, kNode, true, nullptr), 0);
    // Reads the description afresh on each call, so every check sees the state left by the latest
    // blink command.
    const auto blinked = [] { return arraysim::description()["controllers"][0]["blink"]; };
    OpenNode node(kNode);
    std::vector<KelvoArrayPhysicalDisk> drives(3);
    drives[0].setId(0);
    // 300 is past the highest number the blink set holds and is left out without an error, while
    // 255 is the last that fits. The call still returns 0.
    drives[1].setId(300);
    drives[2].setId(255);
    arraysim::clearCommandLog();
    EXPECT_EQ(page.blink_physical_disks(node.fd(), drives, 70), 0);
    EXPECT_EQ(blinked()["drives"], json::array({0, 255}));
    EXPECT_EQ(blinked()["duration"], 70);
    std::vector<std::string> order;
    for (const arraysim::CommandRecord& r : commandsTo(kNode)) order.push_back(r.command);
    EXPECT_EQ(order, (std::vector<std::string>{"blink", "blink"}));  // stop first, then the set

    EXPECT_EQ(page.blink_all_physical_disks(node.fd(), 10), 0);
    EXPECT_EQ(blinked()["drives"], json::array({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<KelvoArrayLogicalDisk> volumes;
    page.get_logical_disks(volumes);
    std::vector<KelvoArrayLogicalDisk> first(volumes.begin(), volumes.begin() + 1);
    KelvoArrayLogicalDisk unknown;
    // No volume has this serial number, so the entry adds no drives and does not fail the call.
    // The result is the drives of the first volume alone.
    unknown.setSerialNumber("ffff");
    first.push_back(unknown);
    EXPECT_EQ(page.blink_physical_disks(node.fd(), first, 20), 0);
    EXPECT_EQ(blinked()["drives"], json::array({0, 1, 2, 3}));  // data drives and the spare
    // The mode is Always, so every blink request from here on is refused, and the method reports
    // that as -1.
    vrksim::setFault("array.command[0x16]", fault(0, 1));
    EXPECT_EQ(page.blink_all_physical_disks(node.fd(), 10), -1);
}

TEST(KelvoArrayPageRefresh, ArraysRepresentativesAndHighestBlocks) {
    PageServer server("standard");
    KelvoArrayControllerPrivateData page;
    ASSERT_EQ(refresh(page, kNode, true, nullptr), 0);
    std::vector<zorc_drive_bitmap_t> data, spares;
    std::vector<int> representatives;
    // Volumes on the same drives form one array, represented by the volume that starts highest.
    // Four volumes therefore give three entries.
    page.get_zorc_arrays(data, spares, representatives);
    // Volumes 1 and 2 share drives 4 and 5; 2 starts higher.
    EXPECT_EQ(representatives, (std::vector<int>{0, 2, 3}));
    EXPECT_TRUE(page.getDeleteable(0));
    // Volume 1 lies below volume 2 on the shared drives and cannot be deleted first. Only the
    // representative of each array is deleteable.
    EXPECT_FALSE(page.getDeleteable(1));
    EXPECT_TRUE(page.getDeleteable(2));
    // The highest block is the start of the topmost volume plus its length less one, 1699999999
    // for drive 4. A spare counts with the blocks of the volume it serves, and a drive in no
    // volume gives 0.
    EXPECT_EQ(page.find_highest_block_used(4), 500000000u + 1200000000u - 1);
    EXPECT_EQ(page.find_highest_block_used(3), 1171000000u - 1);  // a spare of volume 0
    EXPECT_EQ(page.find_highest_block_used(8), 0u);
    std::vector<KelvoArrayOXUArray> arrays;
    page.get_oxu_arrays(arrays);
    ASSERT_EQ(arrays.size(), 3u);
    // The id is a d and the data drives, then an s and the spares, each number right-aligned in
    // five columns. The s is written even when there are no spares, as in the second array.
    EXPECT_EQ(arrays[0].getArrayID(), "d    0    1    2 s    3");
    EXPECT_EQ(arrays[1].getArrayID(), "d    4    5 s");
    EXPECT_EQ(arrays[1].dataDisks.size(), 2u);
    EXPECT_TRUE(arrays[1].spareDisks.empty());
}

}  // namespace
}  // namespace katest
