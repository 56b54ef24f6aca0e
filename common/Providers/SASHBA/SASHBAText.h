// The keys and display texts that the SAS HBA plug-in's classes build from
// the data library's records and numbers, one function each, so that every class that
// needs a drive's DeviceID or an adapter's display name gets the same text.
// None keeps state, logs or changes a record.
#pragma once

#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "SasRecords.h"

namespace VRK {

// "in Embedded Slot" (slot 0), "in Slot Unknown" (255), "in Slot <n>".
std::string hbaSlotText(const SasHba& hba);
// The adapter's model name; a single blank for a code without one.
std::string hbaModelName(const SasHba& hba);
// "VRK_SASArraySystem".
std::string sasArraySystemClassName();
// Whether an adapter before `hba` in `adapters` (the provider's list, in
// index order) gives the same `value(adapter)`.
template <class Value>
bool earlierAdapterHas(const SasHba* adapters, const SasHba& hba, Value value) {
    for (const SasHba* other = adapters; other && other != &hba; other = other->pNext)
        if (value(*other) == value(hba)) return true;
    return false;
}
// The adapter's serial number (empty when it reports none), the array
// system's Name and the SystemName of what it hosts.  When an earlier
// adapter of `adapters` has the same serial, or none like it, "-" and the
// adapter's index follow, so that no two adapters share a name.
std::string hbaSystemName(const SasHba& hba, const SasHba* adapters = nullptr);
// "StorageVolume:<number>" of a logical drive (by number: its instances
// keep the number, and the record may be gone).
std::string storageVolumeDeviceID(uint32_t logDrvNumber);
// "Logical Volume <number>".
std::string logicalVolumeElementName(uint32_t logDrvNumber);
// The drive's serial number, unchanged.
std::string diskDriveDeviceID(const SasPhyDrv& drive);
// What names a drive or a box without a serial number when another one
// already holds the empty name: "HBA <index> Drive <number>" and
// "HBA <index> Box <number>" (a serial never holds a blank).
std::string driveWithoutSerialID(uint32_t hbaIndex, uint32_t drvNumber);
std::string boxWithoutSerialID(uint32_t hbaIndex, uint32_t boxNumber);
// The first word of the drive's model text and the rest after the blanks
// that follow it (trailing blanks kept); both empty without a blank after
// the first word.
void splitVendorModel(const SasPhyDrv& drive, std::string& vendor, std::string& model);
// The words of a drive's location text by position: "Port P Box B Bay N",
// "Port P Device D" or "Port P Bay N"; anything else gives four empty texts.
void parseDriveLocation(const SasPhyDrv& drive, std::string& port, std::string& box, std::string& bay,
                        std::string& device);
// Words 2 and 4 of a box's location text ("Port P Box B", "Index I Box B").
void parseBoxLocation(const SasBox& box, std::string& port, std::string& boxNumber);
// "RAID 0", "RAID 1", "RAID 0+1", "RAID 5", "RAID 1+5"; "No RAID" otherwise.
std::string raidLevelText(const SasLogDrv& logDrv);
// The path of the adapter's VRK_PCIDevice instance, as the PCI plug-in keys it.
CmpiCpp::CmpiObjectPath hbaPCIDevicePath(const SasHba& hba);

// The redundancy figures of a RAID level code: none for codes 1 and
// unknown ones; the fault tolerance only for the RAID levels.
struct RaidFigures {
    bool known = false;
    unsigned short dataRedundancy = 0;
    bool noSinglePointOfFailure = false;
    unsigned short packageRedundancy = 0;
    unsigned short faultTolerance = 0;  // 0: not published
};
RaidFigures raidFigures(unsigned raidCode);

// The sum of the capacities (MiB) of the adapter's drives in the given
// roles (SAS_ROLE_*), and the number of its member drives.
uint64_t capacityOfRoles(const SasHba& hba, unsigned roleA, unsigned roleB);
unsigned memberDriveCount(const SasHba& hba);

// The operational status of a condition (2 OK, 3 Degraded, 4 Error; 0
// otherwise) and of an HBA's controller status (2 OK, 3 Error; 0 otherwise).
unsigned short conditionOperationalStatus(unsigned condition);
// A drive's status as a disk drive's OperationalStatus (one or two
// elements) and as its storage extent's.
std::vector<int> driveOperationalStatus(unsigned status);
unsigned short extentOperationalStatus(unsigned status);
// A box's health as its enclosure processor's four-element
// OperationalStatus: condition, fans, power, temperature.
std::vector<int> boxOperationalStatus(const SasBox& box);
unsigned short controllerOperationalStatus(unsigned status);

// A NUL-terminated text field of a record, at most its width.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    std::size_t length = 0;
    while (length < N && field[length] != '\0') ++length;
    return std::string(field, length);
}

}  // namespace VRK
