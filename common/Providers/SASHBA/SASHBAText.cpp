/*
 * Turns raw adapter, drive, box and logical-drive records into the strings and status numbers that
 * the instances publish. Fixed-width text fields are first cut at their terminator by fieldText;
 * the location parsers then pick words by position through words and wordAt. Codes and texts that
 * fit no known case yield a fallback value, never an error, so callers need no failure path.
 */
#include "SASHBAText.h"

#include <sstream>
#include <vector>

#include "VRKUtil.h"

namespace VRK {

namespace {

// Model names by code; codes outside 2 to 13 have none.
const char* const kModelNames[] = {
    "SAS HBA",
    "QZE 8 Zezoderu Diru DUD EDO zara VEVA",
    "QZE 4 Zureravo Veve VAD ARA duru RURO",
    "QZE TV72Kr Host Bus Adapter",
    "QZE TV76Kr HBA",
    "QZE TV15Kr Host Bus Adapter",
    "QZE TV15r Host Bus Adapter",
    "QZE P580m Host Bus Adapter",
    "QZE P581 Host Bus Adapter",
    "QZE P570m Host Bus Adapter",
    "QZE P580 Host Bus Adapter",
    "QZE P582 Host Bus Adapter",
};

// Words of a text, up to `count`; reading stops at the end.
std::vector<std::string> words(const std::string& text, std::size_t count) {
    // Extraction skips whole runs of whitespace, so leading or doubled blanks make no empty words.
    std::istringstream in(text);
    std::vector<std::string> result;
    std::string word;
    while (result.size() < count && in >> word) result.push_back(word);
    return result;
}

// Positions count from 1; 0 must not be passed, because position - 1 would wrap to a huge index. A
// position past the end gives an empty text, which is how a short location text ends in empty
// fields.
std::string wordAt(const std::vector<std::string>& w, std::size_t position) {
    return position <= w.size() ? w[position - 1] : std::string();
}

}  // namespace

std::string hbaSlotText(const SasHba& hba) {
    if (hba.bSlotNumber == 0) return "in Embedded Slot";
    if (hba.bSlotNumber == 255) return "in Slot Unknown";
    return "in Slot " + std::to_string(hba.bSlotNumber);
}

std::string hbaModelName(const SasHba& hba) {
    const unsigned code = hba.bModel;
    // The table starts at code 2: code 2 reads entry 0 and code 13 reads entry 11, the last. The
    // range test and the table have to grow together.
    if (code >= 2 && code <= 13) return kModelNames[code - 2];
    return " ";
}

std::string sasArraySystemClassName() { return "VRK_SASArraySystem"; }

std::string hbaSystemName(const SasHba& hba, const SasHba* adapters) {
    const std::string serial = fieldText(hba.szSerialNumber);
    // The first adapter with a serial keeps it bare and later ones get the suffix: two adapters
    // with serial "X" at index 0 and 1 become "X" and "X-1". Adapters are told apart by address,
    // so `hba` must be an element of the list itself, not a copy. A null list gives the bare
    // serial.
    if (!earlierAdapterHas(adapters, hba, [](const SasHba& a) { return fieldText(a.szSerialNumber); }))
        return serial;
    return serial + "-" + std::to_string(hba.uHbaIndex);
}

std::string storageVolumeDeviceID(uint32_t logDrvNumber) {
    return "StorageVolume:" + std::to_string(logDrvNumber);
}

std::string logicalVolumeElementName(uint32_t logDrvNumber) {
    return "Logical Volume " + std::to_string(logDrvNumber);
}

std::string diskDriveDeviceID(const SasPhyDrv& drive) { return fieldText(drive.szSerialNumber); }

std::string driveWithoutSerialID(uint32_t hbaIndex, uint32_t drvNumber) {
    return "HBA " + std::to_string(hbaIndex) + " Drive " + std::to_string(drvNumber);
}

std::string boxWithoutSerialID(uint32_t hbaIndex, uint32_t boxNumber) {
    return "HBA " + std::to_string(hbaIndex) + " Box " + std::to_string(boxNumber);
}

void splitVendorModel(const SasPhyDrv& drive, std::string& vendor, std::string& model) {
    vendor.clear();
    model.clear();
    const std::string text = fieldText(drive.szModel);
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return;
    const std::size_t blank = text.find(' ', start);
    // A single word counts as no usable text, so even the vendor stays empty. "AB  CD 12 " gives
    // vendor "AB" and model "CD 12 ", while "AB " gives the vendor alone.
    if (blank == std::string::npos) return;
    vendor = text.substr(start, blank - start);
    const std::size_t rest = text.find_first_not_of(' ', blank);
    if (rest == std::string::npos) return;
    model = text.substr(rest);
}

void parseDriveLocation(const SasPhyDrv& drive, std::string& port, std::string& box, std::string& bay,
                        std::string& device) {
    port.clear();
    box.clear();
    bay.clear();
    device.clear();
    const std::string text = fieldText(drive.szLocation);
    // This test has to come before the one for "Bay" alone. "Port 1 Box 2 Bay 3" gives port "1",
    // box "2" and bay "3" here; the last branch would take word 4, the box number, as the bay.
    if (text.find("Box") != std::string::npos && text.find("Bay") != std::string::npos) {
        const auto w = words(text, 6);
        port = wordAt(w, 2);
        box = wordAt(w, 4);
        bay = wordAt(w, 6);
    } else if (text.find("Device") != std::string::npos) {
        const auto w = words(text, 4);
        port = wordAt(w, 2);
        device = wordAt(w, 4);
    } else if (text.find("Bay") != std::string::npos) {
        const auto w = words(text, 4);
        port = wordAt(w, 2);
        bay = wordAt(w, 4);
    }
}

void parseBoxLocation(const SasBox& box, std::string& port, std::string& boxNumber) {
    // The labels are not checked, only the positions count: "Index 0 Box 1" gives port "0" and box
    // "1".
    const auto w = words(fieldText(box.szName), 4);
    port = wordAt(w, 2);
    boxNumber = wordAt(w, 4);
}

std::string raidLevelText(const SasLogDrv& logDrv) {
    switch (logDrv.bRaidLevel) {
        case 2:
            return "RAID 0";
        case 3:
            return "RAID 1";
        case 4:
            return "RAID 0+1";
        case 5:
            return "RAID 5";
        case 6:
            return "RAID 1+5";
        default:
            return "No RAID";
    }
}

CmpiCpp::CmpiObjectPath hbaPCIDevicePath(const SasHba& hba) {
    return VRKUtil::getPCIDevicePath(hba.usPciSegment, hba.bPciBus, hba.bPciDevice, hba.bPciFunction);
}

// The roles are joined by "or", so a drive is counted once even when both arguments are the same
// role. An adapter without drives gives 0.
uint64_t capacityOfRoles(const SasHba& hba, unsigned roleA, unsigned roleB) {
    uint64_t total = 0;
    for (const SasPhyDrv* d = hba.pPhyDrvList; d; d = d->pNext)
        if (d->bConfigRole == roleA || d->bConfigRole == roleB) total += d->uCapacityMB;
    return total;
}

unsigned memberDriveCount(const SasHba& hba) {
    unsigned count = 0;
    for (const SasPhyDrv* d = hba.pPhyDrvList; d; d = d->pNext)
        if (d->bConfigRole == SAS_ROLE_MEMBER) ++count;
    return count;
}

// The braces fill RaidFigures by position, so reordering its fields would silently change these
// figures. Code 5 reads as data redundancy 1, no single point of failure, package redundancy 1 and
// fault tolerance 5. The default case takes the struct's initial values, with `known` false.
RaidFigures raidFigures(unsigned raidCode) {
    switch (raidCode) {
        case 2:
            return {true, 1, false, 0, 1};
        case 3:
            return {true, 2, true, 1, 2};
        case 4:
            return {true, 2, true, 1, 3};
        case 5:
            return {true, 1, true, 1, 5};
        case 6:
            return {true, 2, true, 1, 6};
        case 7:
            return {true, 1, false, 0, 0};
        default:
            return {};
    }
}

unsigned short conditionOperationalStatus(unsigned condition) {
    switch (condition) {
        case 2:
            return 2;
        case 3:
            return 3;
        case 4:
            return 6;
        default:
            return 0;
    }
}

// Apart from 10 and 12, a disk reports the same value as its extent: status 3 gives {5} here and 5
// there. For 10 and 12 the extent function returns 0.
std::vector<int> driveOperationalStatus(unsigned status) {
    if (status == 10) return {5, 32774};
    if (status == 12) return {3, 32775};
    return {extentOperationalStatus(status)};
}

unsigned short extentOperationalStatus(unsigned status) {
    if (status == 2) return 2;
    if (status == 3) return 5;
    if (status >= 4 && status <= 9) return 6;
    return 0;
}

// Each element is chosen on its own, and the last value of each chain stands for any unlisted
// code. Condition 2, fans 3, power 2 and temperature 0 give {2, 32771, 32774, 32776}.
std::vector<int> boxOperationalStatus(const SasBox& box) {
    const unsigned fan = box.bFanStatus, power = box.bPowerStatus, temperature = box.bTempStatus;
    return {conditionOperationalStatus(box.bCondition),
            fan == 2   ? 32769
            : fan == 3 ? 32771
            : fan == 5 ? 32770
                       : 32768,
            power == 2   ? 32774
            : power == 3 ? 32775
            : power == 5 ? 32773
                         : 32772,
            temperature == 2   ? 32777
            : temperature == 3 ? 32778
            : temperature == 4 ? 32779
                               : 32776};
}

// Not interchangeable with conditionOperationalStatus: code 3 maps to 6 here but to 3 there.
unsigned short controllerOperationalStatus(unsigned status) {
    switch (status) {
        case 2:
            return 2;
        case 3:
            return 6;
        default:
            return 0;
    }
}

}  // namespace VRK
