// Checks of a refreshed page against the simulated controller's
// description: the drives, volumes, enclosures, arrays and the controller
// record a controller so described reports.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>

#include "ArraySim.h"
#include "KelvoArrayBoardIDs.h"
#include "KelvoArrayControllerDerivation.h"
#include "KelvoArrayPageExpectations.h"
#include "KelvoArrayPageSupport.h"

namespace katest {

inline void expectPaths(const std::vector<KelvoArrayPhysicalPath>& got, const std::vector<ExpectedPath>& want,
                        const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].getPort(), want[i].port) << what << " path " << i;
        EXPECT_EQ(got[i].getBoxNumber(), want[i].box) << what << " path " << i;
        EXPECT_EQ(got[i].getStatus(), want[i].status) << what << " path " << i;
    }
}

inline void checkDrives(const json& c, KelvoArrayControllerPrivateData& page) {
    std::vector<KelvoArrayPhysicalDisk> drives;
    page.get_physical_disks(drives);
    ASSERT_EQ(drives.size(), c["physicalDrives"].size());
    const bool gauge = feature(c, "ssdWearGauge"), authenticates = feature(c, "carrierAuthentication");
    for (const json& d : c["physicalDrives"]) {
        const int n = static_cast<int>(num(d, "number"));
        const std::string what = str(c, "node") + " drive " + std::to_string(n);
        const int at = [&] {
            for (std::size_t i = 0; i < drives.size(); ++i)
                if (drives[i].getId() == n) return static_cast<int>(i);
            return -1;
        }();
        ASSERT_GE(at, 0) << what;
        const KelvoArrayPhysicalDisk& got = drives[static_cast<std::size_t>(at)];
        const std::string serial = str(d, "serialNumber");  // blanks alone read as none
        EXPECT_EQ(got.getSerialNumber(), serial.find_first_not_of(' ') == std::string::npos ? "" : serial)
            << what;
        EXPECT_EQ(got.getModel(), withoutBlanks(str(d, "model"))) << what;
        EXPECT_EQ(got.getManufacturer(), str(d, "vendor")) << what;
        EXPECT_EQ(got.getFirmWareRevision(), expectedFirmware(str(d, "firmware"))) << what;
        EXPECT_EQ(got.getBox(), static_cast<int>(num(d, "box"))) << what;
        EXPECT_EQ(got.getBay(), static_cast<int>(num(d, "bay"))) << what;
        EXPECT_EQ(got.getEnclosureBoxNumber(), static_cast<int>(num(d, "enclosureIndex"))) << what;
        EXPECT_EQ(got.getPort(), str(d, "port")) << what;
        EXPECT_EQ(got.getStatus(), expectedDriveStatus(c, d)) << what;
        EXPECT_EQ(got.getConfiguration(), expectedConfiguration(c, n)) << what;
        const std::string iface = str(d, "interface", "sas");
        EXPECT_EQ(got.getInterface(), iface == "sas" ? 3 : iface == "sata" ? 2 : 1) << what;
        const std::string port = str(d, "port");
        EXPECT_EQ(got.getPlacement(), port.find_first_of("EX") != std::string::npos ? 2
                                      : port.find('I') != std::string::npos         ? 1
                                                                                    : 0)
            << what;
        EXPECT_EQ(got.getNegotiatedWidth(), iface == "parallel" ? (flag(d, "wide") ? 16 : 8) : 1) << what;
        const std::uint64_t rate = num(d, "linkRate");
        EXPECT_EQ(got.getNegotiatedSpeed(), rate == 8    ? 1500000000ULL
                                            : rate == 9  ? 3000000000ULL
                                            : rate == 10 ? 6000000000ULL
                                            : rate == 11 ? 12000000000ULL
                                                         : 0ULL)
            << what;
        EXPECT_EQ(got.getDriveRotationalSpeed(), num(d, "rpm")) << what;
        EXPECT_EQ(got.getBlockSize(), num(d, "blockSize", 512)) << what;
        EXPECT_EQ(got.getTotalBlocks(), num(d, "totalBlocks")) << what;
        EXPECT_EQ(got.getRemainingBlocks(), expectedRemainingBlocks(c, d)) << what;
        EXPECT_EQ(got.getLastFailureReason(), num(d, "failureReason") == 0 ? 255 : num(d, "failureReason"))
            << what;
        EXPECT_TRUE(got.getIsHotSwappable()) << what;
        EXPECT_EQ(got.hasMNPData(), flag(d, "inService", true)) << what;
        expectPaths(got.getPaths(), expectedPaths(d, static_cast<unsigned int>(num(d, "box"))), what);

        const bool wears = gauge && d.contains("ssd");
        const json ssd = d.value("ssd", json::object());
        EXPECT_EQ(got.getSupportsGasGauge(), wears) << what;
        EXPECT_EQ(got.getTotalPowerOnHours(), wears ? num(ssd, "powerOnHours") : 0u) << what;
        KelvoArrayPhysicalDisk raw;
        raw.setPercentEnduranceUsed(wears ? static_cast<std::int32_t>(num(ssd, "endurance")) : -1);
        raw.setTotalPowerOnHours(wears ? num(ssd, "powerOnHours") : 0u);
        EXPECT_EQ(got.getSSDWearStatus(), raw.getSSDWearStatus()) << what;
        EXPECT_EQ(got.getLifeRemaining(), raw.getLifeRemaining()) << what;

        const json carrier = d.value("carrier", json::object());
        const bool authenticated = flag(carrier, "authenticated");
        const std::uint64_t result = num(carrier, "authentication");
        const int authStatus = !authenticates                  ? 0
                               : authenticated && result == 1  ? 2
                               : !authenticated || result == 0 ? 1
                                                               : 3;
        EXPECT_EQ(got.getKelvoCarrierAuthStatus(), authStatus) << what;
        EXPECT_EQ(got.getKelvoCarrierAppFWRev(),
                  authStatus == 2 ? static_cast<int>(num(carrier, "applicationFirmware")) : -1)
            << what;
        EXPECT_EQ(got.getKelvoCarrierBootLoaderFWRev(),
                  authStatus == 2 ? static_cast<int>(num(carrier, "bootFirmware")) : -1)
            << what;
        EncryptionPDStatusEnum encryption;
        got.getEncryptionStatus(encryption);
        EXPECT_EQ(encryption, flag(d, "encrypted") ? 2 : 3) << what;
        const std::uint64_t erase = num(d.value("erase", json::object()), "capabilities");
        EXPECT_EQ(got.checkSanitizeEraseSupported(), !(erase & 0x80)) << what;
        EXPECT_EQ(got.checkCryptoScrambleEraseSupported(), (erase & 4) != 0) << what;
        EXPECT_EQ(got.checkBlockEraseSupported(), (erase & 2) != 0) << what;
        EXPECT_EQ(got.checkOverWriteEraseSupported(), (erase & 1) != 0) << what;
        const json counters = d.value("counters", json::object());
        if (got.hasMNPData()) {
            const KelvoArrayDiskStats s = got.getDiskStatistics();
            EXPECT_EQ(s.eccRecoveredReadErrors, num(counters, "eccRecoveredReadErrors")) << what;
            EXPECT_EQ(s.sectorsRead, num(counters, "sectorsRead")) << what;
            EXPECT_EQ(s.serviceHours, num(counters, "serviceMinutes") / 60) << what;
        }
    }
}

inline void checkVolumes(const json& c, KelvoArrayControllerPrivateData& page) {
    std::vector<KelvoArrayLogicalDisk> volumes;
    page.get_logical_disks(volumes);
    std::size_t configured = 0;
    for (const json& ld : c["logicalDrives"]) configured += num(ld, "status") != 2;
    ASSERT_EQ(volumes.size(), configured);
    const std::vector<ExpectedArray> arrays = expectedArrays(c);
    for (const KelvoArrayLogicalDisk& v : volumes) {
        const json* ld = logicalDrive(c, static_cast<int>(v.getLogicalVolumeNumber()));
        ASSERT_NE(ld, nullptr);
        const std::string what = str(c, "node") + " volume " + std::to_string(v.getLogicalVolumeNumber());
        EXPECT_EQ(v.getSerialNumber(), lower(str(*ld, "uniqueId"))) << what;
        EXPECT_EQ(v.getDriveLabel(), str(*ld, "label")) << what;
        EXPECT_EQ(v.getStatus(), expectedVolumeStatus(c, *ld)) << what;
        EXPECT_EQ(v.getTolerance(), expectedTolerance(*ld)) << what;
        EXPECT_EQ(v.getBlockSize(), num(*ld, "blockSize", 512)) << what;
        EXPECT_EQ(v.getTotalBlocks(), num(*ld, "totalBlocks")) << what;
        EXPECT_EQ(v.getStripeSize(), num(*ld, "stripeBlocks", 512) * num(*ld, "blockSize", 512)) << what;
        EXPECT_EQ(v.getOSName(), str(*ld, "hostNode", "Unknown")) << what;
        EXPECT_EQ(v.getRelatedLUN(), num(*ld, "relatedLun")) << what;
        const std::string type = str(*ld, "volumeType");
        EXPECT_EQ(v.getLogicalVolumeType(), type == "cache"                 ? 3
                                            : type == "data"                ? 2
                                            : feature(c, "volumeTypeOther") ? 1
                                                                            : 0)
            << what;
        EXPECT_EQ(v.getAcceleratorStatus(), flag(*ld, "cacheEnabled", true) ? 1 : 2) << what;
        EXPECT_EQ(v.getSSDKelvoPathStatus(), !feature(c, "ssdFastPath") ? 1
                                             : flag(*ld, "fastPath")    ? 2
                                                                        : 3)
            << what;
        EncryptionLDStatusEnum encryption;
        v.getEncryptionStatus(encryption);
        EXPECT_EQ(encryption, flag(*ld, "encrypted") ? 2 : 3) << what;
        std::vector<int> data = numbers(*ld, "dataDrives"), spares = numbers(*ld, "spareDrives");
        std::sort(data.begin(), data.end());
        std::sort(spares.begin(), spares.end());
        EXPECT_EQ(std::vector<int>(v.dataDiskIDs.begin(), v.dataDiskIDs.end()), data) << what;
        EXPECT_EQ(std::vector<int>(v.spareDiskIDs.begin(), v.spareDiskIDs.end()), spares) << what;
        EXPECT_EQ(v.getAtLeastOneSpareAvailable(), flag(*ld, "spareAvailable", !spares.empty())) << what;
        // The member block size is the last data drive's.
        std::uint64_t memberBlock = 0;
        for (int d : data)
            for (const json& pd : c["physicalDrives"])
                if (static_cast<int>(num(pd, "number")) == d) memberBlock = num(pd, "blockSize", 512);
        EXPECT_EQ(v.getConsumedPhysicalBytes(),
                  num(*ld, "blocksPerDrive") * memberBlock * (data.size() + spares.size()))
            << what;
        const std::uint64_t code = num(*ld, "status");
        if (code == 5 || code == 10 || code == 15) {
            const json rebuild = ld->value("rebuild", json::object());
            const double left = static_cast<double>(rebuild.is_object() ? num(rebuild, "blocksLeft")
                                                                        : num(*ld, "blocksLeft"));
            EXPECT_EQ(
                v.getPercentComplete(),
                static_cast<int>(100.0 - left / static_cast<double>(num(*ld, "blocksPerDrive")) * 100.0))
                << what;
        } else {
            EXPECT_EQ(v.getPercentComplete(), -1) << what;
        }
        // Multipath: every member with two good paths is redundant.
        std::size_t minPaths = 255, minGood = 255;
        for (int d : data)
            for (const json& pd : c["physicalDrives"])
                if (static_cast<int>(num(pd, "number")) == d) {
                    const std::vector<ExpectedPath> paths = expectedPaths(pd, 0);
                    std::size_t good = 0;
                    for (const ExpectedPath& p : paths) good += p.status == 2 || p.status == 3;
                    minPaths = std::min(minPaths, paths.size());
                    minGood = std::min(minGood, good);
                }
        const int multipath = !feature(c, "multipath") ? 1 : minPaths < 2 ? 2 : minGood > 1 ? 3 : 4;
        EXPECT_EQ(v.getMultiPathAccess(), multipath) << what;
        // Parity groups of RAID 50 and 60 volumes.
        const json groups = ld->value("parityGroups", json::object());
        std::vector<std::uint16_t> ids;
        if (v.getTolerance() == 8 || v.getTolerance() == 9)
            for (int d : data) {
                const std::uint16_t g = static_cast<std::uint16_t>(num(groups, std::to_string(d).c_str()));
                if (std::find(ids.begin(), ids.end(), g) == ids.end()) ids.push_back(g);
            }
        EXPECT_EQ(v.getParityGroupIDs(), ids) << what;
        bool representative = false;
        for (const ExpectedArray& a : arrays)
            representative =
                representative || a.representative == static_cast<int>(v.getLogicalVolumeNumber());
        EXPECT_EQ(v.getDeleteable(), representative) << what;
        // Spares that stand in for a failed drive.
        for (std::size_t i = 0; i < v.spareDiskIDs.size(); ++i) {
            std::uint32_t replaced = 0xFFFFFFFFu;
            for (const json& s : ld->value("activeSpares", json::array()))
                if (num(s, "drive") == v.spareDiskIDs[i])
                    replaced = static_cast<std::uint32_t>(num(s, "replaces"));
            EXPECT_EQ(v.replacedDiskIDs[i], replaced) << what << " spare " << v.spareDiskIDs[i];
        }
    }
}

inline void checkEnclosures(const json& c, KelvoArrayControllerPrivateData& page) {
    std::vector<KelvoArrayEnclosure> enclosures;
    page.get_enclosures(enclosures);
    std::vector<json> present;
    for (const json& e : c.value("enclosures", json::array()))
        if (num(e, "bays") != 0) present.push_back(e);
    ASSERT_EQ(enclosures.size(), present.size());
    for (std::size_t i = 0; i < present.size(); ++i) {
        const json& e = present[i];
        const KelvoArrayEnclosure& got = enclosures[i];
        const std::string what = str(c, "node") + " enclosure " + std::to_string(num(e, "boxIndex"));
        EXPECT_EQ(got.getEnclosureBoxNumber(), static_cast<int>(num(e, "boxIndex"))) << what;
        EXPECT_EQ(got.getBoxNumber(), static_cast<int>(num(e, "boxNumber"))) << what;
        EXPECT_EQ(got.getDriveBays(), static_cast<int>(num(e, "bays"))) << what;
        EXPECT_EQ(got.getModel(), str(e, "model")) << what;
        EXPECT_EQ(got.getManufacturer(), str(e, "vendor")) << what;
        EXPECT_EQ(got.getFWVersion(), str(e, "firmware")) << what;
        std::string serial;
        for (char ch : str(e, "serialNumber"))
            if (std::isalnum(static_cast<unsigned char>(ch))) serial += ch;
        EXPECT_EQ(got.getSerialNumber(), serial) << what;
        EXPECT_EQ(got.getKAPorts(), std::vector<std::string>{str(e, "port")}) << what;
        const std::string fans = str(e, "fans", "ok"), power = str(e, "power", "redundant"),
                          temperature = str(e, "temperature", "ok");
        EXPECT_EQ(got.getFanStatus(), fans == "absent"     ? 0x8000
                                      : fans == "failed"   ? 0x8003
                                      : fans == "degraded" ? 0x8002
                                                           : 0x8001)
            << what;
        EXPECT_EQ(got.getPowerSupplyStatus(), power == "nonRedundant" ? 0x8005
                                              : power == "degraded"   ? 0x8007
                                                                      : 0x8006)
            << what;
        EXPECT_EQ(got.getTempSensorStatus(), temperature == "absent"     ? 0x8008
                                             : temperature == "warning"  ? 0x800A
                                             : temperature == "critical" ? 0x800B
                                                                         : 0x8009)
            << what;
        EXPECT_EQ(got.getDuplexLocation(), 0) << what;
        EXPECT_EQ(got.getBackplaneSpeed(), 0) << what;
        expectPaths(got.getPaths(), expectedPaths(e, static_cast<unsigned int>(num(e, "boxNumber"))), what);
    }
}

inline void checkArrays(const json& c, KelvoArrayControllerPrivateData& page) {
    std::vector<KelvoArrayOXUArray> arrays(1);
    page.get_oxu_arrays(arrays);
    const std::vector<ExpectedArray> want = expectedArrays(c);
    ASSERT_EQ(arrays.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(arrays[i].getArrayID(), arrayIdentifier(want[i]));
        std::vector<int> data, spares;
        for (const KelvoArrayPhysicalDisk& d : arrays[i].dataDisks) data.push_back(d.getId());
        for (const KelvoArrayPhysicalDisk& d : arrays[i].spareDisks) spares.push_back(d.getId());
        EXPECT_EQ(data, want[i].data);
        EXPECT_EQ(spares, want[i].spares);
        for (const KelvoArrayPhysicalDisk& d : arrays[i].dataDisks)
            EXPECT_NE(d.getSerialNumber(), "Undefined");
    }
}

// The controller record the page's buffers give, as a refresh derives it.
inline KelvoArrayControllerData deriveRecord(KelvoArrayControllerPrivateData& page) {
    KelvoArrayControllerSources s{};
    EXPECT_EQ(page.get_identify_controller_data(&s.identify), 0);
    EXPECT_EQ(page.get_posted_write_status_data(&s.cacheStatus), 0);
    page.get_inquiry_bytes(s.inquiry, 64);
    EXPECT_EQ(page.get_sense_subsystem_info_data(&s.subsystem), 0);
    EXPECT_EQ(page.get_sense_controller_parameters_data(&s.parameters), 0);
    page.getPCIInfo(s.pci);
    page.updatedriverinfo(s.pci.boardId, s.driverName, s.driverVersion);
    KelvoArrayControllerData record;
    deriveKelvoArrayControllerData(s, record);
    return record;
}

inline void checkRecord(const json& c, KelvoArrayControllerPrivateData& page) {
    const KelvoArrayControllerData r = deriveRecord(page);
    const std::string what = str(c, "node");
    const std::uint32_t boardId = static_cast<std::uint32_t>(num(c, "boardId"));
    const KelvoArrayBoardID& board = KelvoArrayBoardIDs[kelvoArrayBoardIDsLookupBoardID(boardId)];
    std::string text;
    r.getModel(text);
    EXPECT_EQ(text, board.longName) << what;
    r.getFWVersion(text);
    EXPECT_EQ(text, str(c, "firmware")) << what;
    r.getManufacturer(text);
    EXPECT_EQ(text, (str(c.value("inquiry", json::object()), "vendor", "QZ") + "        ").substr(0, 8))
        << what;
    r.getControllerSerialNumber(text);
    EXPECT_EQ(text, withoutBlanks(str(c, "serialNumber"))) << what;
    r.getCacheSerialNumber(text);
    EXPECT_EQ(text, str(c, "cacheSerialNumber")) << what;
    controllerTypeEnum type;
    r.getControllerType(type);
    EXPECT_EQ(type, flag(c, "sas") ? 2 : 3) << what;
    std::vector<std::string> ports, wantPorts;
    r.getKAPorts(ports);
    const json described = c.value("ports", json::object());
    for (std::uint64_t i = 1; i <= num(described, "internal"); ++i)
        wantPorts.push_back(std::to_string(i) + "I");
    for (std::uint64_t i = 1; i <= num(described, "external"); ++i)
        wantPorts.push_back(std::to_string(i) + "E");
    EXPECT_EQ(ports, wantPorts) << what;
    std::uint16_t count;
    r.getNumberOfSASInternalPorts(count);
    EXPECT_EQ(count, num(described, "internal")) << what;
    r.getNumberOfSASExternalPorts(count);
    EXPECT_EQ(count, num(described, "external")) << what;
    const json t = c.value("temperatures", json::object());
    std::int32_t temperature;
    r.getControllerTemperature(temperature);
    EXPECT_EQ(temperature, static_cast<std::int32_t>(num(t, "controller"))) << what;
    r.getCacheModuleTemperature(temperature);
    EXPECT_EQ(temperature, static_cast<std::int32_t>(num(t, "cacheModule"))) << what;
    r.getSuperCapTemperature(temperature);
    EXPECT_EQ(temperature, static_cast<std::int32_t>(num(t, "capacitor"))) << what;
    KelvoArrayControllerPCIInfo pci;
    r.getPCIInfo(pci);
    const json described_pci = c.value("pci", json::object());
    EXPECT_EQ(pci.boardId, boardId) << what;
    EXPECT_EQ(pci.bus, num(described_pci, "bus")) << what;
    std::string driver;
    r.getDriverVersion(driver);
    EXPECT_FALSE(driver.empty()) << what;  // the server's driver files name every board

    const json cache = c.value("cache", json::object());
    const bool present = flag(cache, "present", true);
    const std::string status = str(cache, "status", "ok"), battery = str(cache, "battery", "ok");
    cacheStatusEnum cacheStatus;
    r.getCacheStatus(cacheStatus);
    EXPECT_EQ(cacheStatus, !present                          ? 4
                           : status == "ok"                  ? 1
                           : status == "temporarilyDisabled" ? 2
                           : status == "permanentlyDisabled" ? 3
                                                             : 4)
        << what;
    batteryStatusEnum batteryStatus;
    r.getBatteryStatus(batteryStatus);
    EXPECT_EQ(batteryStatus, !present || battery == "absent" ? 4
                             : battery == "failed"           ? 2
                             : battery == "charging"         ? 3
                                                             : 1)
        << what;
    std::uint32_t bytes;
    r.getCacheSizeInBytes(bytes);
    const std::uint64_t sizeMiB = num(cache, "sizeMiB");
    EXPECT_EQ(bytes, sizeMiB <= 4095 ? sizeMiB * 1048576 : 0) << what;
    unsigned long long total;
    r.getExtendedCacheSizeTotal(total);
    EXPECT_EQ(total, sizeMiB * 1048576) << what;
    std::uint16_t percent;
    r.getCacheReadPercent(percent);
    EXPECT_EQ(percent, num(cache, "readPercent")) << what;
    EXPECT_EQ(r.checkSplitCacheSupported(), feature(c, "splitCache")) << what;
    EXPECT_EQ(r.checkHBAModeSupported(), flag(c.value("hbaMode", json::object()), "supported")) << what;
    EXPECT_EQ(r.checkSanitizeEraseSupported(), feature(c, "sanitizeErase")) << what;
    rebuildPriorityEnum rebuild;
    r.getRebuildPriority(rebuild);
    const std::uint64_t p = num(c.value("priorities", json::object()), "rebuild");
    const int wantRebuild = feature(c, "rebuildPriorityScale") ? (p <= 64    ? 1
                                                                  : p <= 75  ? 2
                                                                  : p <= 117 ? 5
                                                                             : 3)
                                                               : (p == 0     ? 1
                                                                  : p <= 117 ? 2
                                                                             : 3);
    EXPECT_EQ(rebuild, wantRebuild) << what;
    controllerOperationalStatusEnum op;
    r.getControllerOperationalStatus(op);
    const json encryption = c.value("encryption", json::object());
    const std::uint64_t encryptionFlags = flag(encryption, "supported") ? num(encryption, "flags") : 0;
    const bool selfTestOrNvramFailed = (encryptionFlags & 0x18) != 0;
    EXPECT_EQ(op, battery == "failed" || selfTestOrNvramFailed ? 3 : battery == "charging" ? 2 : 1) << what;
}

inline void checkServer(
    const std::string& name, const std::function<void()>& steps = [] {}) {
    PageServer server(name);
    steps();
    ASSERT_FALSE(server.nodes().empty());
    for (const std::string& node : server.nodes()) {
        SCOPED_TRACE(name + " " + node);
        KelvoArrayControllerPrivateData page;
        ASSERT_EQ(refresh(page, node, true, nullptr), 0);
        const json c = controllerOf(node);
        checkDrives(c, page);
        checkVolumes(c, page);
        checkEnclosures(c, page);
        checkArrays(c, page);
        checkRecord(c, page);
        EXPECT_FALSE(page.getUnauthenticatedDisksDetected());
    }
}

}  // namespace katest
