// The raw records' decoding, case by case: a controller described one way
// (a description key or raw bytes laid over an answer), refreshed, and the
// value its getter gives.
#include <gtest/gtest.h>

#include <functional>

#include "KelvoArrayPageSupport.h"
#include "SimState.h"

namespace katest {
namespace {

const std::string kNode = "/dev/tvxss/c0d0";
const std::string kDrive = "array.controllers.0.physicalDrives.";
const std::string kVolume = "array.controllers.0.logicalDrives.";

struct Refreshed {
    std::vector<KelvoArrayPhysicalDisk> drives;
    std::vector<KelvoArrayLogicalDisk> volumes;
};

// The standard server changed by `change`, refreshed with pending events.
Refreshed refreshed(const std::function<void()>& change) {
    PageServer server("standard");
    change();
    KelvoArrayControllerPrivateData page;
    Refreshed r;
    EXPECT_EQ(refresh(page, kNode, true, nullptr), 0);
    page.get_physical_disks(r.drives);
    page.get_logical_disks(r.volumes);
    return r;
}

// Raw bytes over the identify-physical-device answer of one drive.
void overDrive(int drive, std::initializer_list<std::pair<int, const char*>> bytes) {
    json list = json::array();
    for (const auto& b : bytes) list.push_back({{"offset", b.first}, {"hex", b.second}});
    vrksim::set("array.controllers.0.overrides.identifyPhysicalDevice[" + std::to_string(drive) + "]", list);
}

struct DriveCase {
    const char* what;
    std::function<void()> change;
    int drive;
    std::function<void(const KelvoArrayPhysicalDisk&)> check;
};

TEST(KelvoArrayRecordDecoding, Drives) {
    const DriveCase cases[] = {
        {"out of service without paths", [] { vrksim::set(kDrive + "8.inService", false); }, 8,
         [](const KelvoArrayPhysicalDisk& d) {
             EXPECT_EQ(d.getStatus(), 3);
             EXPECT_FALSE(d.hasMNPData());
         }},
        {"out of service with a path map", [] { vrksim::set(kDrive + "4.inService", false); }, 4,
         [](const KelvoArrayPhysicalDisk& d) { EXPECT_EQ(d.getStatus(), 4); }},
        {"not-available counters",
         [] {
             vrksim::set(kDrive + "0.counters.abortedCommands", 0xFFFF);
             vrksim::set(kDrive + "0.counters.hardReadErrors", 0xFFFFFFFFu);
             vrksim::set(kDrive + "0.counters.serviceMinutes", 0xFFFFFFFFu);
             vrksim::set(kDrive + "0.counters.seekCount", 0xFFFFFFFFu);  // 64 bits: taken as it is
         },
         0,
         [](const KelvoArrayPhysicalDisk& d) {
             const KelvoArrayDiskStats s = d.getDiskStatistics();
             EXPECT_EQ(s.abortedCommands, ~0ULL);
             EXPECT_EQ(s.hardReadErrors, ~0ULL);
             EXPECT_EQ(s.serviceHours, ~0ULL / 60);
             EXPECT_EQ(s.seekCount, 0xFFFFFFFFULL);
             EXPECT_EQ(s.sectorsRead, 1000000012u);
         }},
        {"firmware with QZ after two characters", [] { vrksim::set(kDrive + "1.firmware", "ABQZD5XY"); }, 1,
         [](const KelvoArrayPhysicalDisk& d) { EXPECT_EQ(d.getFirmWareRevision(), "QZD5"); }},
        {"firmware without QZ", [] { vrksim::set(kDrive + "1.firmware", "K3R7B"); }, 1,
         [](const KelvoArrayPhysicalDisk& d) { EXPECT_EQ(d.getFirmWareRevision(), "K3R7B"); }},
        {"model with blanks everywhere", [] { vrksim::set(kDrive + "1.model", "  KVS 0600 TQ  "); }, 1,
         [](const KelvoArrayPhysicalDisk& d) { EXPECT_EQ(d.getModel(), "KVS0600TQ"); }},
        {"serial with an inner blank ending at a zero byte",
         [] {
             overDrive(1, {{52, "4b51203731004142"}});
         },
         1,  // "KQ 71\0AB"
         [](const KelvoArrayPhysicalDisk& d) { EXPECT_EQ(d.getSerialNumber(), "KQ 71"); }},
        {"serial ending at a control byte",
         [] {
             overDrive(1, {{52, "4b51370a4142"}});
         },
         1, [](const KelvoArrayPhysicalDisk& d) { EXPECT_EQ(d.getSerialNumber(), "KQ7"); }},
        {"failure reason 9", [] { vrksim::set(kDrive + "1.failureReason", 9); }, 1,
         [](const KelvoArrayPhysicalDisk& d) { EXPECT_EQ(d.getLastFailureReason(), 10); }},
        {"failure reason 44", [] { vrksim::set(kDrive + "1.failureReason", 44); }, 1,
         [](const KelvoArrayPhysicalDisk& d) { EXPECT_EQ(d.getLastFailureReason(), 255); }},
        {"failure reason 131", [] { vrksim::set(kDrive + "1.failureReason", 131); }, 1,
         [](const KelvoArrayPhysicalDisk& d) { EXPECT_EQ(d.getLastFailureReason(), 131); }},
        {"an active and a failed path",
         [] {
             vrksim::set(kDrive + "4.paths", json::array({{{"port", "2I"}, {"box", 1}, {"active", true}},
                                                          {{"port", "1I"}, {"box", 1}, {"failed", true}}}));
         },
         4,
         [](const KelvoArrayPhysicalDisk& d) {
             const std::vector<KelvoArrayPhysicalPath> p = d.getPaths();
             ASSERT_EQ(p.size(), 2u);
             EXPECT_EQ(p[0].getStatus(), KA_PATH_STATUS_ACTIVE);
             EXPECT_EQ(p[1].getStatus(), KA_PATH_STATUS_ERROR);
             EXPECT_EQ(d.getStatus(), KA_DISK_STATUS_PATH_IN_ERROR);
         }},
        {"no path maps", [] {}, 2,
         [](const KelvoArrayPhysicalDisk& d) {
             const std::vector<KelvoArrayPhysicalPath> p = d.getPaths();
             ASSERT_EQ(p.size(), 1u);
             EXPECT_EQ(p[0].getPort(), "1I");
             EXPECT_EQ(p[0].getBoxNumber(), 1u);
             EXPECT_EQ(p[0].getStatus(), KA_PATH_STATUS_NOT_CONFIGURED);
         }},
        {"endurance 0x81 with the controller's gauge", [] { vrksim::set(kDrive + "6.ssd.endurance", 0x81); },
         6,
         [](const KelvoArrayPhysicalDisk& d) {
             EXPECT_EQ(d.getStatus(), KA_DISK_STATUS_OK);
             EXPECT_EQ(d.getSSDWearStatus(), KA_SSD_WEAR_OUT);
         }},
        {"endurance 0x81 without the controller's gauge",
         [] {
             vrksim::set(kDrive + "6.ssd.endurance", 0x81);
             vrksim::set("array.controllers.0.features.ssdWearGauge", false);
         },
         6,
         [](const KelvoArrayPhysicalDisk& d) {
             EXPECT_EQ(d.getStatus(), KA_DISK_STATUS_SSD_WEAR_OUT);
             EXPECT_FALSE(d.getSupportsGasGauge());
             EXPECT_EQ(d.getTotalPowerOnHours(), 0u);
         }},
        {"endurance 10000 without the controller's gauge",
         [] {
             vrksim::set(kDrive + "6.ssd.endurance", 10000);
             vrksim::set("array.controllers.0.features.ssdWearGauge", false);
         },
         6, [](const KelvoArrayPhysicalDisk& d) { EXPECT_EQ(d.getStatus(), KA_DISK_STATUS_OK); }},
        {"a predictive failure", [] { vrksim::set(kDrive + "7.predictiveFailure", true); }, 7,
         [](const KelvoArrayPhysicalDisk& d) {
             EXPECT_EQ(d.getStatus(), KA_DISK_STATUS_PREDICTIVE_FAILURE);
         }},
        {"an unused drive's remaining blocks", [] {}, 7,
         [](const KelvoArrayPhysicalDisk& d) {
             EXPECT_EQ(d.getRemainingBlocks(), d.getTotalBlocks() - 32768);
         }},
        {"a carrier that failed authentication", [] { vrksim::set(kDrive + "3.carrier.authentication", 2); },
         3,
         [](const KelvoArrayPhysicalDisk& d) {
             EXPECT_EQ(d.getStatus(), KA_DISK_STATUS_NOT_AUTHENTICATED);
             EXPECT_EQ(d.getKelvoCarrierAuthStatus(), KA_CARRIER_AUTH_OTHER);
             EXPECT_EQ(d.getKelvoCarrierAppFWRev(), -1);
         }},
        {"a drive without carrier data", [] { vrksim::set(kDrive + "3.carrier", json::object()); }, 3,
         [](const KelvoArrayPhysicalDisk& d) {
             EXPECT_EQ(d.getStatus(), KA_DISK_STATUS_OK);
             EXPECT_EQ(d.getKelvoCarrierAuthStatus(), KA_CARRIER_NOT_AUTHENTICATED);
         }},
        {"erase capabilities", [] { vrksim::set(kDrive + "3.erase.capabilities", 0x82); }, 3,
         [](const KelvoArrayPhysicalDisk& d) {
             EXPECT_FALSE(d.checkSanitizeEraseSupported());
             EXPECT_TRUE(d.checkBlockEraseSupported());
             EXPECT_FALSE(d.checkOverWriteEraseSupported());
             EXPECT_FALSE(d.checkCryptoScrambleEraseSupported());
         }},
        {"a total beyond 32 bits", [] { vrksim::set(kDrive + "8.totalBlocks", 0x123456789ULL); }, 8,
         [](const KelvoArrayPhysicalDisk& d) { EXPECT_EQ(d.getTotalBlocks(), 0x123456789ULL); }},
        {"a wide parallel drive",
         [] {
             vrksim::set(kDrive + "8.interface", "parallel");
             vrksim::set(kDrive + "8.wide", true);
         },
         8,
         [](const KelvoArrayPhysicalDisk& d) {
             EXPECT_EQ(d.getInterface(), KA_DISK_INTERFACE_PARALLEL);
             EXPECT_EQ(d.getNegotiatedWidth(), 16);
         }},
    };
    for (const DriveCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Refreshed r = refreshed(c.change);
        const auto it = std::find_if(r.drives.begin(), r.drives.end(),
                                     [&](const KelvoArrayPhysicalDisk& d) { return d.getId() == c.drive; });
        ASSERT_NE(it, r.drives.end());
        c.check(*it);
    }
}

struct VolumeCase {
    const char* what;
    std::function<void()> change;
    unsigned int volume;
    std::function<void(const KelvoArrayLogicalDisk&)> check;
};

TEST(KelvoArrayRecordDecoding, Volumes) {
    const VolumeCase cases[] = {
        {"a volume that is not configured", [] { vrksim::set(kVolume + "1.status", 2); }, 1,
         [](const KelvoArrayLogicalDisk&) { ADD_FAILURE() << "listed"; }},
        {"RAID 1 on four drives",
         [] {
             vrksim::set(kVolume + "1.dataDrives", json::array({4, 5, 7, 8}));
         },
         1, [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getTolerance(), KA_TOLERANCE_RAID10); }},
        {"code 3 sub-level 16", [] { vrksim::set(kVolume + "0.raidSubLevel", 16); }, 0,
         [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getTolerance(), KA_TOLERANCE_RAID50); }},
        {"code 3 sub-level 6", [] { vrksim::set(kVolume + "0.raidSubLevel", 6); }, 0,
         [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getTolerance(), KA_TOLERANCE_UNKNOWN); }},
        {"code 1 sub-level 3",
         [] { vrksim::set(kVolume + "0.raidCode", 1), vrksim::set(kVolume + "0.raidSubLevel", 3); }, 0,
         [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getTolerance(), KA_TOLERANCE_RAID4); }},
        {"transformation, 5 and 4",
         [] {
             vrksim::set(kVolume + "0.raidCode", 6);
             vrksim::set(kVolume + "0.transformCounts", json::array({5, 4}));
         },
         0, [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getTolerance(), KA_TOLERANCE_RAID1_TRX); }},
        {"transformation, 7 and 4",
         [] {
             vrksim::set(kVolume + "0.raidCode", 6);
             vrksim::set(kVolume + "0.transformCounts", json::array({7, 4}));
         },
         0, [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getTolerance(), KA_TOLERANCE_RAID10_TRX); }},
        {"recovering, 250 blocks of 1000 left",
         [] {
             vrksim::set(kVolume + "1.status", 5);
             vrksim::set(kVolume + "1.blocksPerDrive", 1000);
             vrksim::set(kVolume + "1.blocksLeft", 250);
         },
         1,
         [](const KelvoArrayLogicalDisk& v) {
             EXPECT_EQ(v.getStatus(), KA_LD_STATUS_RECOVERING);
             EXPECT_EQ(v.getPercentComplete(), 75);
         }},
        {"expanding with no blocks per drive",
         [] {
             vrksim::set(kVolume + "1.status", 10);
             vrksim::set(kVolume + "1.blocksPerDrive", 0);
         },
         1, [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getPercentComplete(), 0); }},
        {"parity initialisation, 1000 blocks of 4000 left",
         [] {
             vrksim::set(kVolume + "1.status", 18);
             vrksim::set(kVolume + "1.blocksPerDrive", 4000);
             vrksim::set(kVolume + "1.blocksLeft", 1000);
         },
         1,
         [](const KelvoArrayLogicalDisk& v) {
             EXPECT_EQ(v.getStatus(), KA_LD_STATUS_RPI_IN_PROGRESS);
             EXPECT_FLOAT_EQ(v.getRapidParityPercentComplete(), 75.0f);
             EXPECT_EQ(v.getPercentComplete(), -1);
         }},
        {"status codes without a meaning", [] { vrksim::set(kVolume + "1.status", 27); }, 1,
         [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getStatus(), KA_LD_STATUS_UNKNOWN); }},
        {"an encrypting volume", [] { vrksim::set(kVolume + "1.status", 22); }, 1,
         [](const KelvoArrayLogicalDisk& v) {
             EXPECT_EQ(v.getStatus(), KA_LD_STATUS_TRANSFORMING_TO_ENCRYPTED);
         }},
        {"a unique identifier of 01 to 10",
         [] { vrksim::set(kVolume + "1.uniqueId", "0102030405060708090A0B0C0D0E0F10"); }, 1,
         [](const KelvoArrayLogicalDisk& v) {
             EXPECT_EQ(v.getSerialNumber(), "0102030405060708090a0b0c0d0e0f10");
         }},
        {"three data drives and a spare", [] { vrksim::set(kVolume + "0.blocksPerDrive", 1000); }, 0,
         [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getConsumedPhysicalBytes(), 2048000u); }},
        {"a label that fills its field",
         [] {
             vrksim::set("array.controllers.0.overrides.identifyLogicalDrive[1]",
                         json::array({{{"offset", 30}, {"hex", std::string(2 * 482, 'a')}}}));
         },
         1, [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getDriveLabel(), std::string(482, '\xaa')); }},
        {"a spare that took over",
         [] {
             vrksim::set(kVolume + "0.activeSpares", json::array({{{"drive", 3}, {"replaces", 1}}}));
         },
         0,
         [](const KelvoArrayLogicalDisk& v) {
             EXPECT_EQ(v.replacedDiskIDs, std::vector<std::uint32_t>{1});
             EXPECT_EQ(v.getReplacedDiskID(3), 1);
         }},
        {"a failed volume whose paths all failed",
         [] {
             vrksim::set(kVolume + "1.status", 1);
             for (int d : {4, 5})
                 vrksim::set(kDrive + std::to_string(d) + ".paths",
                             json::array({{{"port", "2I"}, {"box", 1}, {"failed", true}}}));
         },
         1, [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getStatus(), KA_LD_STATUS_FAILED_ALL_PATHS); }},
        {"a healthy volume with a failed path", [] { vrksim::set(kDrive + "4.paths.1.failed", true); }, 1,
         [](const KelvoArrayLogicalDisk& v) {
             EXPECT_EQ(v.getStatus(), KA_LD_STATUS_PATH_IN_ERROR);
             EXPECT_EQ(v.getMultiPathAccess(), KA_MULTIPATH_NOT_CONFIGURED);  // drive 5 has one path
         }},
        {"every member with two good paths",
         [] {
             vrksim::set(kDrive + "5.paths", json::array({{{"port", "2I"}, {"box", 1}, {"active", true}},
                                                          {{"port", "1I"}, {"box", 1}}}));
         },
         1,
         [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getMultiPathAccess(), KA_MULTIPATH_REDUNDANT); }},
        {"an erasing volume", [] { vrksim::set(kVolume + "1.erase", 2); }, 1,
         [](const KelvoArrayLogicalDisk& v) { EXPECT_EQ(v.getStatus(), KA_LD_STATUS_ERASE_IN_PROGRESS); }},
        {"a cache volume offline", [] { vrksim::set(kVolume + "3.cacheState", 4); }, 3,
         [](const KelvoArrayLogicalDisk& v) {
             EXPECT_EQ(v.getCacheVolumeCacheState(), KA_VOLUME_CACHE_LUN_OFFLINE);
         }},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Refreshed r = refreshed(c.change);
        for (const KelvoArrayLogicalDisk& v : r.volumes)
            if (v.getLogicalVolumeNumber() == c.volume) c.check(v);
    }
}

TEST(KelvoArrayRecordDecoding, EnclosureBits) {
    PageServer server("standard");
    vrksim::set("array.controllers.0.overrides.busParameters[1]",
                json::array({{{"offset", 107}, {"hex", "00"}},
                             {{"offset", 109}, {"hex", "0b"}},
                             {{"offset", 131}, {"hex", "01"}},
                             {{"offset", 268}, {"hex", "4b2d45202d58"}}}));
    KelvoArrayControllerPrivateData page;
    ASSERT_EQ(refresh(page, kNode, true, nullptr), 0);
    std::vector<KelvoArrayEnclosure> enclosures;
    page.get_enclosures(enclosures);
    ASSERT_EQ(enclosures.size(), 2u);
    EXPECT_EQ(enclosures[1].getFanStatus(), KA_FAN_DEGRADED);
    EXPECT_EQ(enclosures[1].getPowerSupplyStatus(), KA_POWER_REDUNDANT);
    EXPECT_EQ(enclosures[1].getTempSensorStatus(), KA_TEMPERATURE_OK);
    EXPECT_EQ(enclosures[1].getOverallStatus(), KA_ENCLOSURE_STATUS_DEGRADED);
    EXPECT_EQ(enclosures[1].getSerialNumber().substr(0, 3), "KEX");  // dashes and blanks dropped
}

}  // namespace
}  // namespace katest
