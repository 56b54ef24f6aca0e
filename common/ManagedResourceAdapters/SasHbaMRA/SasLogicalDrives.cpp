// Logical drives from the RAID configuration, the missing rule, drive
// conditions, location texts and the generic SCSI nodes.
#include <fcntl.h>
#include <scsi/sg.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Devices.h"
#include "SasHbaMRA.h"

namespace {

constexpr std::size_t kRaidHead = sizeof(CsmiRaidConfigHead);
constexpr std::size_t kRaidEntry = sizeof(CsmiRaidDrive);
// Drive entries one RAID configuration buffer holds at most.
constexpr uint32_t kMaxRaidEntries = (CSMI_MAX_CALLER_BUFFER - kRaidHead) / kRaidEntry;
constexpr int kMaxRaidSets = 254;
constexpr int kGenericNodes = 256;

static_assert(sizeof(sg_scsi_id) == 32 && SG_GET_SCSI_ID == SAS_SG_GET_SCSI_ID,
              "the generic SCSI id request");

bool inBox(const SasPhyDrv* d) { return d->position.uParent & SAS_PARENT_BOX_SLOT; }

// The numbers of a member or spare list.
bool listHolds(const SasDriveList& list, uint32_t number) {
    for (uint32_t i = 0; i < list.uCount && i < SAS_DRIVE_LIST_MAX; ++i)
        if (list.auDrvNumber[i] == number) return true;
    return false;
}

void enterInList(SasDriveList& field, uint32_t number) {
    SasDriveList copy = field;
    InsertItemInList(&copy, SAS_DRIVE_LIST_MAX, number);
    field = copy;
}

// The number of location identifiers of an answer that lie in its buffer.
unsigned identifiersIn(const uint8_t* buffer, int size) {
    if (size < static_cast<int>(sizeof(CsmiLocationHead))) return 0;
    CsmiLocationHead head;
    std::memcpy(&head, buffer, sizeof head);
    const unsigned fit = static_cast<unsigned>((static_cast<std::size_t>(size) - sizeof head) /
                                               sizeof(CsmiLocationIdentifier));
    return head.bNumberOfLocationIdentifiers < fit ? head.bNumberOfLocationIdentifiers : fit;
}

CsmiLocationIdentifier identifierAt(const uint8_t* buffer, unsigned i) {
    CsmiLocationIdentifier id;
    std::memcpy(&id, buffer + sizeof(CsmiLocationHead) + i * sizeof id, sizeof id);
    return id;
}

// Matches the identifiers of one location answer against the members (and,
// for the bay only, the spares) of each logical drive; the first drive
// with a member among them is the node's.
SasLogDrv* matchLogicalDrive(SasHba* hba, const uint8_t* buffer, unsigned count) {
    for (SasLogDrv* ld = hba->pLogDrvList; ld; ld = ld->pNext) {
        bool matched = false;
        for (unsigned i = 0; i < count; ++i) {
            const CsmiLocationIdentifier id = identifierAt(buffer, i);
            if (!(id.uLocationFlags & CSMI_LOCATE_SAS_ADDRESS_VALID)) continue;
            SasPhyDrv* d = FindPhyDrvBySasAddress(hba->pPhyDrvList, id.abSasAddress);
            if (!d) continue;
            const bool member = listHolds(ld->members, d->uDrvNumber);
            const bool spare = listHolds(ld->spares, d->uDrvNumber);
            if (member) matched = true;
            if ((member || spare) && !inBox(d) && (id.uLocationFlags & CSMI_LOCATE_BAY_IDENTIFIER_VALID))
                d->bBay = id.bBayIdentifier;
        }
        if (matched) return ld;
    }
    return nullptr;
}

}  // namespace

int TestAndRemoveDrive(SasHba* hba, SasPhyDrv* drive) {
    switch (drive->bStatus) {
        case 0:
        case SAS_DRIVE_STATUS_OTHER:
            break;
        case SAS_DRIVE_STATUS_OK:
        case SAS_DRIVE_STATUS_PREDICTIVE:
        case SAS_DRIVE_STATUS_OFFLINE:
        case SAS_DRIVE_STATUS_FAILED:
            drive->bStatus = static_cast<uint8_t>(drive->bStatus + 4);  // missing, was ...
            break;
        case SAS_DRIVE_STATUS_WEAR_OUT:
        case SAS_DRIVE_STATUS_NOT_AUTHENTICATED:
            drive->bStatus = static_cast<uint8_t>(drive->bStatus + 1);
            break;
        default:
            // Missing for the second time: gone, unless a RAID set still lists it.
            if (drive->bConfigRole == SAS_ROLE_UNASSIGNED) {
                SasPhyDrv* head = hba->pPhyDrvList;
                if (RemovePhyDrv(&head, drive)) SasFreeMemory(drive);
                hba->pPhyDrvList = head;
                return 1;
            }
            return 0;
    }
    SetPhyDrvCondition(drive);
    drive->bPresent = 1;
    return 0;
}

void FinishPhyDrvStatus(SasPhyDrv* drive) {
    if ((drive->bStatus == SAS_DRIVE_STATUS_OTHER || drive->bStatus == SAS_DRIVE_STATUS_OK) &&
        drive->bSmartStatus > 2)
        drive->bStatus = SAS_DRIVE_STATUS_PREDICTIVE;
    if (drive->bStatus != SAS_DRIVE_STATUS_FAILED && drive->bCarrierAuthStatus == SAS_CARRIER_AUTH_FAILED)
        drive->bStatus = SAS_DRIVE_STATUS_NOT_AUTHENTICATED;
}

void SetPhyDrvCondition(SasPhyDrv* drive) {
    switch (drive->bStatus) {
        case SAS_DRIVE_STATUS_OK:
            drive->bCondition = SAS_CONDITION_OK;
            break;
        case SAS_DRIVE_STATUS_PREDICTIVE:
        case SAS_DRIVE_STATUS_WEAR_OUT:
        case SAS_DRIVE_STATUS_NOT_AUTHENTICATED:
            drive->bCondition = SAS_CONDITION_DEGRADED;
            break;
        case SAS_DRIVE_STATUS_OFFLINE:
        case SAS_DRIVE_STATUS_FAILED:
        case SAS_DRIVE_STATUS_MISSING_OK:
        case SAS_DRIVE_STATUS_MISSING_PREDICTIVE:
        case SAS_DRIVE_STATUS_MISSING_OFFLINE:
        case SAS_DRIVE_STATUS_MISSING_FAILED:
        case SAS_DRIVE_STATUS_MISSING_WEAR_OUT:
        case SAS_DRIVE_STATUS_MISSING_NOT_AUTHENTICATED:
            drive->bCondition = SAS_CONDITION_FAILED;
            break;
        default:
            drive->bCondition = SAS_CONDITION_OTHER;
    }
}

int UpdateLogDrvData(SasHba* hba, SasLogDrv* logDrv, const uint8_t* config, size_t size) {
    if (size < kRaidHead) return -1;
    CsmiRaidConfigHead head;
    std::memcpy(&head, config, sizeof head);
    switch (head.bRaidType) {
        case 1:
            logDrv->bRaidLevel = 2;
            break;
        case 2:
            logDrv->bRaidLevel = 3;
            break;
        case 3:
            logDrv->bRaidLevel = 4;
            break;
        case 4:
            logDrv->bRaidLevel = 5;
            break;
        case 5:
            logDrv->bRaidLevel = 6;
            break;
        case 8:
            logDrv->bRaidLevel = 7;
            break;
        default:
            logDrv->bRaidLevel = 1;
            break;
    }
    logDrv->uRebuildDrvNumber = SAS_NO_REBUILD_DRIVE;
    logDrv->bRebuildPercent = 255;
    logDrv->bStatus = SAS_LOGDRV_STATUS_OTHER;
    logDrv->bCondition = SAS_CONDITION_OTHER;
    logDrv->uCapacity = head.uCapacity;
    logDrv->uStripeSize = head.uStripeSize;
    std::memcpy(logDrv->szHbaSlotText, hba->szSlotText, sizeof logDrv->szHbaSlotText);
    logDrv->members = SasDriveList{};
    logDrv->spares = SasDriveList{};

    int result = 0;
    // Only the entries that lie inside the buffer, whatever the count says.
    const std::size_t inBuffer = (size - kRaidHead) / kRaidEntry;
    const std::size_t entries = head.bDriveCount < inBuffer ? head.bDriveCount : inBuffer;
    uint32_t firstRebuilding = SAS_NO_REBUILD_DRIVE;
    for (std::size_t i = 0; i < entries; ++i) {
        CsmiRaidDrive e;
        std::memcpy(&e, config + kRaidHead + i * kRaidEntry, sizeof e);
        SasPhyDrv* d = FindPhyDrvByConfig(hba->pPhyDrvList, &e);
        if (!d) {
            void* block = nullptr;
            if (SasGetMemory(sizeof(SasPhyDrv), &block) != 0) {
                result = -1;
                continue;
            }
            d = static_cast<SasPhyDrv*>(block);
            d->uHbaIndex = hba->uHbaIndex;
            d->uDrvNumber = ++hba->uDeviceCounter;
            d->bConfigOnly = 1;
            std::memcpy(d->szModel, e.abModel, sizeof e.abModel);
            std::memcpy(d->szFirmwareRev, e.abFirmware, sizeof e.abFirmware);
            RemoveLeadingBlanks(d->szSerialNumber, sizeof d->szSerialNumber, e.abSerialNumber,
                                sizeof e.abSerialNumber);
            std::memcpy(d->abSasAddress, e.abSasAddress, 8);
            HexArrayToString(d->szSasAddress, d->abSasAddress, 8);
            d->bHotPlug = SasIsSecondGeneration(hba->bModel) ? SAS_HOTPLUG_YES : SAS_HOTPLUG_OTHER;
            d->bPlacement = SAS_PLACEMENT_OTHER;
            d->bType = SAS_DRIVE_TYPE_OTHER;
            d->bSsdKind = SAS_SSD_CHECK_FAILED;
            SasClearWear(d);
            d->bCarrierAuthStatus = SAS_CARRIER_UNKNOWN;
            hba->pPhyDrvList = InsertPhyDrv(hba->pPhyDrvList, d);
        }
        switch (e.bDriveStatus) {
            case CSMI_DRIVE_STATUS_OK:
                d->bStatus = SAS_DRIVE_STATUS_OK;
                break;
            case CSMI_DRIVE_STATUS_REBUILDING:
                d->bStatus = SAS_DRIVE_STATUS_OK;
                logDrv->uRebuildDrvNumber = d->uDrvNumber;
                if (firstRebuilding == SAS_NO_REBUILD_DRIVE) firstRebuilding = d->uDrvNumber;
                break;
            case CSMI_DRIVE_STATUS_FAILED:
                d->bStatus = SAS_DRIVE_STATUS_FAILED;
                break;
            case CSMI_DRIVE_STATUS_DEGRADED:
                d->bStatus = SAS_DRIVE_STATUS_PREDICTIVE;
                break;
            default:
                d->bStatus = SAS_DRIVE_STATUS_OTHER;
        }
        FinishPhyDrvStatus(d);
        SetPhyDrvCondition(d);
        if (e.bDriveUsage == CSMI_DRIVE_USAGE_SPARE) {
            d->bConfigRole = SAS_ROLE_SPARE;
            enterInList(logDrv->spares, d->uDrvNumber);
        } else {
            d->bConfigRole = e.bDriveUsage == CSMI_DRIVE_USAGE_MEMBER ? SAS_ROLE_MEMBER : SAS_ROLE_UNASSIGNED;
            enterInList(logDrv->members, d->uDrvNumber);
        }
        d->bPresent = 1;
    }
    switch (head.bStatus) {
        case 0:
            logDrv->bStatus = SAS_LOGDRV_STATUS_OK;
            break;
        case 1:
            logDrv->bStatus = SAS_LOGDRV_STATUS_DEGRADED;
            break;
        case 2:
            logDrv->bStatus = SAS_LOGDRV_STATUS_REBUILDING;
            logDrv->bRebuildPercent = head.bInformation;
            logDrv->uRebuildDrvNumber = firstRebuilding;
            break;
        case 3:
            logDrv->bStatus = SAS_LOGDRV_STATUS_FAILED;
            break;
        case 4:
            logDrv->bStatus = SAS_LOGDRV_STATUS_OFFLINE;
            break;
        default:
            logDrv->bStatus = SAS_LOGDRV_STATUS_OTHER;
            break;
    }
    const uint8_t s = logDrv->bStatus;
    logDrv->bCondition = s == 5 || s == 6   ? SAS_CONDITION_FAILED
                         : s == 3 || s == 4 ? SAS_CONDITION_DEGRADED
                         : s == 2           ? SAS_CONDITION_OK
                                            : SAS_CONDITION_OTHER;
    return result;
}

int CreateSasLogDrvList(SasHba* hba) {
    for (SasPhyDrv* d = hba->pPhyDrvList; d; d = d->pNext) d->bConfigRole = SAS_ROLE_UNASSIGNED;
    CsmiRaidInfoBuffer info{};
    int status = CsmiSasGetRaidInfo(hba->pHandle, &info);
    void* buffer = nullptr;
    std::size_t size = 0;
    if (status == 0) {
        const uint32_t perSet =
            info.uMaxDrivesPerSet < kMaxRaidEntries ? info.uMaxDrivesPerSet : kMaxRaidEntries;
        size = perSet * kRaidEntry + kRaidHead;
        status = SasGetMemory(static_cast<int>(size), &buffer);
    }
    if (status == 0) {
        uint32_t sets = info.uNumRaidSets;
        auto* bytes = static_cast<uint8_t*>(buffer);
        for (int index = 0; index < kMaxRaidSets && sets > 0; ++index) {
            SasLogDrv* ld = FindLogDrv(hba->pLogDrvList, static_cast<uint32_t>(index + 1));
            std::memset(bytes, 0, size < 192 ? size : 192);
            const uint32_t setIndex = static_cast<uint32_t>(index);
            std::memcpy(bytes + offsetof(CsmiRaidConfigHead, uRaidSetIndex), &setIndex, sizeof setIndex);
            if (CsmiSasGetRaidConfig(hba->pHandle, static_cast<int>(size), bytes) == 0) {
                --sets;
                if (!ld) {
                    void* block = nullptr;
                    if (SasGetMemory(sizeof(SasLogDrv), &block) != 0) {
                        status = -1;
                        break;
                    }
                    ld = static_cast<SasLogDrv*>(block);
                    ld->uHbaIndex = hba->uHbaIndex;
                    ld->uLogDrvNumber = static_cast<uint32_t>(index + 1);
                    hba->pLogDrvList = InsertLogDrv(hba->pLogDrvList, ld);
                }
                UpdateLogDrvData(hba, ld, bytes, size);
            } else if (ld) {
                SasLogDrv* head = hba->pLogDrvList;
                RemoveLogDrv(&head, ld);
                hba->pLogDrvList = head;
                SasFreeMemory(ld);
            }
        }
        for (SasPhyDrv* d = hba->pPhyDrvList; d;) {
            SasPhyDrv* next = d->pNext;
            if (!d->bPresent) TestAndRemoveDrive(hba, d);
            d = next;
        }
        SasGetLogicalDriveMapping(hba);
    }

    bool keptMissing = false;
    for (SasBox* b = hba->pBoxList; b;) {
        SasBox* next = b->pNext;
        if (!b->bSeen) {
            const bool keepOnce = b->bKind == SAS_BOX_KIND_ARRAY || SasIsSecondGeneration(hba->bModel);
            if (keepOnce && b->bPresence == SAS_BOX_PRESENT_KEPT) {
                b->bPresence = SAS_BOX_MISSING_KEPT;
                b->bCondition = SAS_CONDITION_FAILED;
                b->bMarked = 1;
            } else {
                SasBox* head = hba->pBoxList;
                RemoveBox(&head, b);
                hba->pBoxList = head;
                BoxRemoveInstance(b);
                SasFreeMemory(b);
            }
            if (SasIsSecondGeneration(hba->bModel)) keptMissing = true;
        }
        b = next;
    }
    if (keptMissing)
        for (SasPhyDrv* d = hba->pPhyDrvList; d;) {
            SasPhyDrv* next = d->pNext;
            if (!d->bPresent && d->bConfigRole == SAS_ROLE_UNASSIGNED) TestAndRemoveDrive(hba, d);
            d = next;
        }
    SasFreeMemory(buffer);
    UpdatePhyDrvLocationInfo(hba);
    return status;
}

int UpdatePhyDrvLocationInfo(SasHba* hba) {
    for (SasPhyDrv* d = hba->pPhyDrvList; d; d = d->pNext) {
        if (d->bConfigOnly) {
            std::snprintf(d->szLocation, sizeof d->szLocation, "Unknown (%" PRIu32 ")", d->uDrvNumber);
            continue;
        }
        if (inBox(d)) {
            const SasBox* box =
                FindBoxByIndex(hba->pBoxList, static_cast<uint8_t>(d->position.uParent & 0xFF));
            if (!box) continue;
            d->bBay = static_cast<uint8_t>(d->position.uSlot & 0xFF);
            if (d->bBay)
                std::snprintf(d->szLocation, sizeof d->szLocation, "%s Bay %d", box->szName, d->bBay);
            continue;
        }
        char prefix[16] = "";
        if (SasIsFirstGeneration(hba->bModel)) {
            std::snprintf(prefix, sizeof prefix, "Port %s",
                          GetPortId(hba->bModel, static_cast<int>(d->position.uSlot)));
        } else if (SasIsSecondGeneration(hba->bModel)) {
            char port[5] = {};
            if (CsmiGetPortId(hba, static_cast<int>(d->position.uSlot), port) != 0) std::strcpy(port, "??");
            std::snprintf(prefix, sizeof prefix, "Port %.4s", port);
        }
        if (d->bBay)
            std::snprintf(d->szLocation, sizeof d->szLocation, "%s Bay %d", prefix, d->bBay);
        else if (d->szLocation[0] == 0)
            std::snprintf(d->szLocation, sizeof d->szLocation, "%s Device %" PRIu32, prefix,
                          d->position.uSlot);
    }
    return 0;
}

namespace {

// The numbers of the generic SCSI nodes /dev/sg0 .. /dev/sg255 that exist,
// in ascending order, from one listing of /dev; every number when /dev
// cannot be listed (each is then tried by opening it).
std::vector<int> genericNodeNumbers() {
    std::vector<int> numbers;
    std::vector<std::string> names;
    if (!VRK::sys::listDirectory("/dev", names)) {
        for (int n = 0; n < kGenericNodes; ++n) numbers.push_back(n);
        return numbers;
    }
    for (const std::string& name : names) {
        if (name.size() < 3 || name.size() > 5 || name.compare(0, 2, "sg") != 0) continue;
        const std::string digits = name.substr(2);
        if (digits.find_first_not_of("0123456789") != std::string::npos ||
            (digits.size() > 1 && digits[0] == '0'))
            continue;
        const int n = std::stoi(digits);
        if (n < kGenericNodes) numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

int FindMatchingLocation(SasHba* hba, uint8_t host, uint8_t channel, uint8_t id, uint8_t lun, void* buffer,
                         int size) {
    std::memset(buffer, 0, static_cast<std::size_t>(size));
    return CsmiGetLocation(hba, host, channel, id, lun, buffer, size);
}

int SasGetLogicalDriveMapping(SasHba* hba) {
    SasHostInfo info{};
    info.uControllerNumber = iocNum.uControllerNumber;
    for (const SasMapperEntry& e : mapper)
        if (e.fd == hba->pHandle->iFd) info.uControllerNumber = e.controller;
    int rc = VRK::sys::ioctlDevice(hba->pHandle->iFd, SAS_HOST_INFO_IOCTL, &info);
    if (rc != 0) return rc;
    const unsigned host = info.usHostNumber;
    ClearLogicalDriveMapping(hba);
    int size = 0;
    void* location = CsmiGetLocationBuffer(&size);
    if (!location) return -1;
    auto* bytes = static_cast<uint8_t*>(location);
    for (int n : genericNodeNumbers()) {
        char path[16];
        std::snprintf(path, sizeof path, "/dev/sg%d", n);
        const int fd = VRK::sys::openDevice(path, O_RDONLY);
        if (fd < 0) continue;
        sg_scsi_id id{};
        if (VRK::sys::ioctlDevice(fd, SG_GET_SCSI_ID, &id) == 0 &&
            static_cast<unsigned>(id.host_no) == host && (id.scsi_type == 0 || id.scsi_type == 1)) {
            const auto channel = static_cast<uint8_t>(id.channel), target = static_cast<uint8_t>(id.scsi_id),
                       lun = static_cast<uint8_t>(id.lun);
            SasLogDrv* ld = nullptr;
            // One location read answers both questions: a logical drive
            // that owns the node, else the one drive it names.  A read
            // that failed is tried once more for the drive.
            const bool located = FindMatchingLocation(hba, static_cast<uint8_t>(host), channel, target, lun,
                                                      location, size) == 0;
            if (located) {
                const unsigned count = identifiersIn(bytes, size);
                if (count >= 1) ld = matchLogicalDrive(hba, bytes, count);
            }
            if (ld) {
                std::snprintf(ld->szDevicePath, sizeof ld->szDevicePath, "/dev/sg%d", n);
            } else if ((located || FindMatchingLocation(hba, static_cast<uint8_t>(host), channel, target, lun,
                                                        location, size) == 0) &&
                       identifiersIn(bytes, size) == 1) {
                CsmiLocationHead head;
                std::memcpy(&head, bytes, sizeof head);
                const CsmiLocationIdentifier li = identifierAt(bytes, 0);
                SasPhyDrv* d = head.bNumberOfLocationIdentifiers == 1 &&
                                       (li.uLocationFlags & CSMI_LOCATE_SAS_ADDRESS_VALID)
                                   ? FindPhyDrvBySasAddress(hba->pPhyDrvList, li.abSasAddress)
                                   : nullptr;
                if (d) {
                    if (li.uLocationFlags & CSMI_LOCATE_BAY_IDENTIFIER_VALID) d->bBay = li.bBayIdentifier;
                    std::snprintf(d->szDevicePath, sizeof d->szDevicePath, "/dev/sg%d", n);
                }
            }
        }
        VRK::sys::closeDevice(fd);
    }
    SasFreeMemory(location);
    return rc;
}
