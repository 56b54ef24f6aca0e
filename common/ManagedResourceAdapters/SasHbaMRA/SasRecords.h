// The records of the SAS HBA data library: one root (SasData) that the SAS
// HBA provider owns, and the adapters, logical drives, physical drives,
// storage boxes, expanders and tape drives that the library hangs from it
// in singly linked lists.  The provider reads the fields directly, so the
// layouts are a binary interface between the two: packed, little-endian,
// every field at a fixed offset.
//
// On the 32-bit target every pointer is 4 bytes and the offsets are those
// asserted below as written.  A 64-bit build carries 8-byte pointers; its
// layout only has to agree with itself, so each later field moves by 4
// bytes per pointer before it (SAS_AT).
//
// Members of packed records are read and written by value only: never take
// a reference or a pointer to one (a text field is a byte array and is
// passed as such).
#pragma once

#include <stddef.h>
#include <stdint.h>

struct SasHandle;

#pragma pack(push, 1)

// ---- shared value sets --------------------------------------------------------

// Conditions (bCondition of every record).
enum : uint8_t {
    SAS_CONDITION_OTHER = 1,
    SAS_CONDITION_OK = 2,
    SAS_CONDITION_DEGRADED = 3,
    SAS_CONDITION_FAILED = 4
};

// HBA model codes (bModel): 2 unknown board, 3-8 first generation, 9-13 second.
enum : uint8_t {
    SAS_MODEL_UNKNOWN = 2,
    SAS_MODEL_FIRST_GENERATION_LOW = 3,
    SAS_MODEL_FIRST_GENERATION_HIGH = 8,
    SAS_MODEL_SECOND_GENERATION_LOW = 9,
    SAS_MODEL_SECOND_GENERATION_HIGH = 13,
};

// SasData.uSettings bits.
enum : uint32_t {
    SAS_SETTING_SKIP_REALLOCS = 1u << 0,
    SAS_SETTING_SKIP_SMART = 1u << 1,
    SAS_SETTING_SKIP_TAPES = 1u << 2,
};

// uParent of a drive found in a slot of a storage box: this bit OR bBoxIndex.
#define SAS_PARENT_BOX_SLOT 0x10000000u

// Where a drive, box or expander was found; compared as one 8-byte value.
struct SasPosition {
    uint32_t uParent;  // 0 direct, uExpNumber behind an expander, SAS_PARENT_BOX_SLOT | bBoxIndex in a box
    uint32_t uSlot;    // HBA phy, expander phy index, or box slot
};

// A member or spare list of a logical drive: a count and up to 16 drive
// numbers in ascending order.
#define SAS_DRIVE_LIST_MAX 16
struct SasDriveList {
    uint32_t uCount;
    uint32_t auDrvNumber[SAS_DRIVE_LIST_MAX];
};

struct SasHba;
struct SasLogDrv;
struct SasPhyDrv;
struct SasBox;
struct SasExpander;
struct SasTapeDrv;

// ---- SasData: the root ------------------------------------------------------------
struct SasData {
    // clang-format off
    SasHba* pHbaList;          // HBAs sorted by uHbaIndex; null when none was found
    uint32_t uPollInterval;    // the caller's poll interval in seconds, 0 unknown
    uint8_t bWorstCondition;   // worst HBA bCondition of the last UpdateSasData (1 without HBA)
    uint8_t bReserved9;        // 9 once CreateSasLists ran
    uint8_t bReserved10;
    uint8_t bReserved11;
    uint8_t bReserved12;
    uint32_t uSettings;        // SAS_SETTING_* bits, copied into each HBA
    uint8_t bRefreshedOnce;    // 1 once an UpdateSasData has finished
    uint8_t bUsePhysloc;       // UpdateSasData starts and closes the location service around its refresh
    uint8_t abReserved19[2];
    // clang-format on
};

// ---- SasHba: one adapter ------------------------------------------------------------
// bStatus: 1 other, 2 ok, 3 failed.
enum : uint8_t { SAS_HBA_STATUS_OTHER = 1, SAS_HBA_STATUS_OK = 2, SAS_HBA_STATUS_FAILED = 3 };

struct SasHba {
    // clang-format off
    SasHba* pNext;
    SasHandle* pHandle;
    SasPhyDrv* pPhyDrvList;
    SasLogDrv* pLogDrvList;
    SasBox* pBoxList;
    SasExpander* pExpanderList;
    SasTapeDrv* pTapeDrvList;
    uint32_t uHbaIndex;           // enumeration index, unique, the list key
    uint16_t usPciSegment;        // always 0
    uint8_t bPciBus;
    uint8_t bPciDevice;
    uint8_t bPciFunction;
    char szSlotText[128];         // "Slot %d", empty for slot 255
    uint8_t bSlotNumber;          // 0 embedded, 255 unknown
    uint8_t bModel;               // SAS_MODEL_*
    uint8_t bControllerCondition;
    uint8_t bCondition;
    uint8_t bStatus;              // SAS_HBA_STATUS_*
    uint8_t bPrevStatus;          // the provider's
    uint8_t bReserved171;
    char szFirmwareVersion[17];   // "%u.%u.%u.%u"
    char szBiosVersion[17];
    char szSerialNumber[81];
    uint8_t abReserved287[2];
    char szDriverName[81];
    uint16_t usDriverMajor;
    uint16_t usDriverMinor;
    uint16_t usDriverBuild;
    uint16_t usDriverRelease;
    char szDriverVersion[25];     // "%u.%u.%u.%u"
    uint32_t uDeviceCounter;      // last drive or expander number given
    uint32_t uBoxCounter;         // last box index given
    uint32_t uSettings;
    uint8_t bRefreshedOnce;
    uint32_t uPollInterval;
    uint8_t abReserved420[7];
    // clang-format on
};

// ---- SasLogDrv: one logical drive -----------------------------------------------------
// bRaidLevel: 1 other, 2 RAID 0, 3 RAID 1, 4 RAID 1+0, 5 RAID 5, 6 RAID 1+5, 7 volume.
// bStatus: 1 other, 2 ok, 3 degraded, 4 rebuilding, 5 failed, 6 offline.
enum : uint8_t {
    SAS_LOGDRV_STATUS_OTHER = 1,
    SAS_LOGDRV_STATUS_OK = 2,
    SAS_LOGDRV_STATUS_DEGRADED = 3,
    SAS_LOGDRV_STATUS_REBUILDING = 4,
    SAS_LOGDRV_STATUS_FAILED = 5,
    SAS_LOGDRV_STATUS_OFFLINE = 6,
};
#define SAS_NO_REBUILD_DRIVE 0xFFFFFFFFu

struct SasLogDrv {
    // clang-format off
    SasLogDrv* pNext;
    uint32_t uHbaIndex;
    uint32_t uLogDrvNumber;       // RAID set index + 1, the list key
    uint32_t uCapacity;           // MiB
    uint32_t uStripeSize;
    uint32_t uRebuildDrvNumber;   // SAS_NO_REBUILD_DRIVE when none
    uint8_t bRebuildPercent;      // 255 when not rebuilding
    uint8_t bRaidLevel;
    uint8_t bCondition;
    uint8_t bPrevStatus;          // the provider's
    char szHbaSlotText[128];
    char szDevicePath[13];        // "/dev/sg%d", empty when not found
    uint8_t bStatus;
    SasDriveList members;
    SasDriveList spares;
    uint8_t abReserved306[2];
    // clang-format on
};

// ---- SasPhyDrv: one physical disk drive ------------------------------------------------
enum : uint8_t {
    SAS_DRIVE_STATUS_OTHER = 1,
    SAS_DRIVE_STATUS_OK = 2,
    SAS_DRIVE_STATUS_PREDICTIVE = 3,  // predictive failure or degraded
    SAS_DRIVE_STATUS_OFFLINE = 4,     // no identity data
    SAS_DRIVE_STATUS_FAILED = 5,
    SAS_DRIVE_STATUS_MISSING_OK = 6,
    SAS_DRIVE_STATUS_MISSING_PREDICTIVE = 7,
    SAS_DRIVE_STATUS_MISSING_OFFLINE = 8,
    SAS_DRIVE_STATUS_MISSING_FAILED = 9,
    SAS_DRIVE_STATUS_WEAR_OUT = 10,
    SAS_DRIVE_STATUS_MISSING_WEAR_OUT = 11,
    SAS_DRIVE_STATUS_NOT_AUTHENTICATED = 12,
    SAS_DRIVE_STATUS_MISSING_NOT_AUTHENTICATED = 13,
};
// bConfigRole.
enum : uint8_t { SAS_ROLE_MEMBER = 2, SAS_ROLE_SPARE = 3, SAS_ROLE_UNASSIGNED = 4 };
// bSpeed: 0 not yet known, 1 other, 2 7200 rpm, 3 10000 rpm, 4 15000 rpm, 5 solid state.
enum : uint8_t {
    SAS_SPEED_UNKNOWN = 0,
    SAS_SPEED_OTHER = 1,
    SAS_SPEED_7200 = 2,
    SAS_SPEED_10000 = 3,
    SAS_SPEED_15000 = 4,
    SAS_SPEED_SOLID_STATE = 5,
};
// bPlacement: 1 other, 2 internal port, 3 external port.  bHotPlug: 1 other, 2 yes, 3 no.
enum : uint8_t { SAS_PLACEMENT_OTHER = 1, SAS_PLACEMENT_INTERNAL = 2, SAS_PLACEMENT_EXTERNAL = 3 };
enum : uint8_t { SAS_HOTPLUG_OTHER = 1, SAS_HOTPLUG_YES = 2, SAS_HOTPLUG_NO = 3 };
// bType: 1 other, 2 SAS, 3 SATA.
enum : uint8_t { SAS_DRIVE_TYPE_OTHER = 1, SAS_DRIVE_TYPE_SAS = 2, SAS_DRIVE_TYPE_SATA = 3 };
// bSsdKind: 0 not yet checked, 1 check failed, 2 not solid state, 3 solid state.
enum : uint8_t { SAS_SSD_UNCHECKED = 0, SAS_SSD_CHECK_FAILED = 1, SAS_SSD_NO = 2, SAS_SSD_YES = 3 };
// bSsdWearStatus.
enum : uint8_t {
    SAS_WEAR_OTHER = 1,
    SAS_WEAR_OK = 2,
    SAS_WEAR_56_DAYS = 3,
    SAS_WEAR_5_PERCENT = 4,
    SAS_WEAR_2_PERCENT = 5,
    SAS_WEAR_WORN_OUT = 6,
};
// bSmartSupport: 0 not yet checked, 1 check failed, 2 prediction disabled, 3 enabled.
enum : uint8_t {
    SAS_SMART_UNCHECKED = 0,
    SAS_SMART_CHECK_FAILED = 1,
    SAS_SMART_DISABLED = 2,
    SAS_SMART_ENABLED = 3
};
// bCarrierAuthStatus: 0 not yet read, 1 unknown, 2 no authentication, 3 failed, 4 authenticated.
enum : uint8_t {
    SAS_CARRIER_UNREAD = 0,
    SAS_CARRIER_UNKNOWN = 1,
    SAS_CARRIER_NO_AUTHENTICATION = 2,
    SAS_CARRIER_AUTH_FAILED = 3,
    SAS_CARRIER_AUTHENTICATED = 4,
};
#define SAS_UNKNOWN_VALUE 0xFFFFFFFFu  // uPowerOnHours, uEnduranceUsed, uRemainingHours

struct SasPhyDrv {
    // clang-format off
    SasPhyDrv* pNext;
    uint32_t uHbaIndex;
    uint32_t uDrvNumber;          // from the HBA's uDeviceCounter, the list key
    uint32_t uCapacityMB;
    uint32_t uUsedReallocs;
    uint8_t bPrevStatus;          // the provider's
    uint8_t bReserved21;
    uint8_t bStatus;              // SAS_DRIVE_STATUS_*
    uint8_t bSmartStatus;         // 1 unknown, 2 ok, 3+ threshold exceeded
    uint8_t bCondition;
    uint8_t bConfigRole;          // SAS_ROLE_*
    uint8_t bSpeed;
    uint8_t bPlacement;
    uint8_t bHotPlug;
    uint8_t bPhyId;
    uint8_t bType;
    char szHbaSlotText[128];
    char szLocation[81];
    char szModel[41];
    char szFirmwareRev[9];
    char szSerialNumber[41];
    char szDevicePath[12];
    char szSasAddress[17];        // 16 upper-case hexadecimal digits
    uint32_t uBlockSize;
    uint32_t uBlockCount;         // 0 when the 16-byte capacity command was needed
    uint8_t bSsdKind;
    uint8_t bSsdWearStatus;
    uint32_t uPowerOnHours;
    uint32_t uEnduranceUsed;      // hundredths of a percent
    uint32_t uRemainingHours;
    uint8_t bWorkloadLog;
    uint8_t bWearOutReported;
    uint8_t abReserved384[2];
    uint32_t uQueryCountdown;
    uint8_t bSmartSupport;
    uint8_t bCarrierAppFwRev;
    uint8_t bCarrierBootFwRev;
    uint8_t bCarrierAuthStatus;
    uint8_t bCarrierAddress;
    uint8_t bInEnclosure;
    uint8_t bSsdDataInvalid;
    uint8_t abReserved397[5];
    uint8_t abSasAddress[8];
    SasPosition position;
    uint8_t bPresent;             // the provider clears it after its checks
    uint8_t bBay;
    uint8_t bConfigOnly;          // known only from a RAID configuration
    uint8_t abReserved421[5];
    // clang-format on
};

// ---- SasBox: one storage box (enclosure) ----------------------------------------------
// bFanStatus: 1 other, 2 ok, 3 failed, 4 no fan, 5 degraded.
// bTempStatus: 1 other, 2 ok, 3 degraded, 4 failed, 5 no sensor.
// bPowerStatus: 1 other, 2 ok, 3 degraded, 4 failed, 5 no fault-tolerant power.
// bPresence: 2 present, 3 present under the keep-when-missing rule, 4 missing and kept.
// bKind: 2 enclosure with enclosure services, 3 array box.
enum : uint8_t { SAS_BOX_PRESENT = 2, SAS_BOX_PRESENT_KEPT = 3, SAS_BOX_MISSING_KEPT = 4 };
enum : uint8_t { SAS_BOX_KIND_SES = 2, SAS_BOX_KIND_ARRAY = 3 };
#define SAS_BOX_SLOTS 256

struct SasBox {
    // clang-format off
    SasBox* pNext;
    SasPosition position;
    uint8_t bInstance;            // position in the process-wide box table
    uint8_t bReserved13;
    uint8_t bReserved14;
    uint8_t bBoxIndex;            // from the HBA's uBoxCounter, the list key
    uint8_t bConstant16;          // always 1
    char szProductId[17];
    char szRevision[5];
    uint8_t abReserved39[3];
    char szVendorId[9];
    uint8_t bFanStatus;
    uint8_t bCondition;
    uint8_t bTempStatus;
    uint8_t bConstant54;          // always 1
    uint8_t bPowerStatus;
    uint8_t bConstant56;          // always 1
    uint8_t bBayCount;            // 255 for an array box
    uint8_t bBoxLocation;         // always 1
    uint8_t bDuplexLocation;      // always 1
    uint8_t bConstant60;          // always 0
    char szSerialNumber[24];
    uint8_t bConstant85;          // always 2
    uint8_t bFanCondition;
    uint8_t bConstant87;          // always 2
    uint8_t bTempCondition;
    uint8_t bConstant89;          // always 2
    uint32_t uHbaIndex;
    char szHbaSlotText[128];
    uint8_t bPowerCondition;
    uint8_t bBackplaneSpeed;      // always 1
    uint8_t bReserved224;
    uint8_t bConstant225;         // always 3
    char szPort[4];               // fixed width: a 4-character name has no terminator
    uint8_t bBoxNumber;
    uint8_t bPrevFanStatus;       // the provider's
    uint8_t bPrevTempStatus;      // the provider's
    uint8_t bPrevPowerStatus;     // the provider's
    uint8_t bPresence;
    uint8_t bKind;
    uint8_t abReserved236[2];
    char szName[64];              // "%s Box %u"
    char szInitiatorSasAddress[17];
    char szTargetSasAddress[17];
    char szMgmtAddress1[64];
    char szMgmtAddress2[64];
    uint8_t bCarrierAuthCapable;
    uint8_t abSlotStatus[SAS_BOX_SLOTS];  // index 0 the overall element, n slot n
    uint8_t abReserved721[11];
    uint8_t abSasAddress[8];      // the match key
    char szSasAddress[17];
    uint8_t bReserved757;
    uint8_t bSeen;
    uint8_t bMarked;
    uint8_t abReserved760[4];
    // clang-format on
};

// ---- SasExpander -----------------------------------------------------------------------
struct SasExpander {
    SasExpander* pNext;
    uint32_t uExpNumber;
    SasPosition position;
    uint8_t bPhyId;
    uint8_t bPortId;
    uint8_t bLinkRate;
    uint8_t bTargetProtocols;  // bit 0 SATA, 1 SMP, 2 STP, 3 SSP
    uint8_t abSasAddress[8];
    uint8_t bPhyCount;
    uint8_t bExplored;
    uint8_t bDepth;
    uint8_t abReserved31[5];
};

// ---- SasTapeDrv ------------------------------------------------------------------------
struct SasTapeDrv {
    // clang-format off
    SasTapeDrv* pNext;
    uint32_t uHbaIndex;
    uint32_t uTapeNumber;         // uSlot + 1, the list key
    uint8_t bCondition;           // 2 while seen, 4 once not seen
    uint8_t abReserved13[2];
    uint8_t bStatus;              // 2 ok, 3 offline
    char szHbaSlotText[128];
    char szLocation[81];          // "Device %lu"
    char szModel[129];
    char szRevision[5];
    uint8_t abReserved359[4];
    char szSerialNumber[65];
    char szSasAddress[17];
    uint8_t abReserved445[7];
    uint8_t bPresent;
    uint8_t abReserved453[7];
    // clang-format on
};

#pragma pack(pop)

// ---- layout ------------------------------------------------------------------------------
// SAS_AT(offset, pointers): the offset of the 32-bit layout moved by 4 bytes
// for each pointer before the field when pointers are 8 bytes wide.
#define SAS_AT(offset32, pointersBefore) ((offset32) + (pointersBefore) * (sizeof(void*) - 4))
#define SAS_ASSERT_AT(type, field, offset32, pointersBefore)                 \
    static_assert(offsetof(type, field) == SAS_AT(offset32, pointersBefore), \
                  #type "." #field " at " #offset32)
#define SAS_ASSERT_SIZE(type, size32, pointers) \
    static_assert(sizeof(type) == SAS_AT(size32, pointers), #type " is " #size32 " bytes")

static_assert(sizeof(SasPosition) == 8 && sizeof(SasDriveList) == 68, "position and drive list");

SAS_ASSERT_SIZE(SasData, 21, 1);
SAS_ASSERT_AT(SasData, pHbaList, 0, 0);
SAS_ASSERT_AT(SasData, uPollInterval, 4, 1);
SAS_ASSERT_AT(SasData, bWorstCondition, 8, 1);
SAS_ASSERT_AT(SasData, bReserved9, 9, 1);
SAS_ASSERT_AT(SasData, bReserved10, 10, 1);
SAS_ASSERT_AT(SasData, bReserved11, 11, 1);
SAS_ASSERT_AT(SasData, uSettings, 13, 1);
SAS_ASSERT_AT(SasData, bRefreshedOnce, 17, 1);
SAS_ASSERT_AT(SasData, bUsePhysloc, 18, 1);

SAS_ASSERT_SIZE(SasHba, 427, 7);
SAS_ASSERT_AT(SasHba, pNext, 0, 0);
SAS_ASSERT_AT(SasHba, pHandle, 4, 1);
SAS_ASSERT_AT(SasHba, pPhyDrvList, 8, 2);
SAS_ASSERT_AT(SasHba, pLogDrvList, 12, 3);
SAS_ASSERT_AT(SasHba, pBoxList, 16, 4);
SAS_ASSERT_AT(SasHba, pExpanderList, 20, 5);
SAS_ASSERT_AT(SasHba, pTapeDrvList, 24, 6);
SAS_ASSERT_AT(SasHba, uHbaIndex, 28, 7);
SAS_ASSERT_AT(SasHba, usPciSegment, 32, 7);
SAS_ASSERT_AT(SasHba, bPciBus, 34, 7);
SAS_ASSERT_AT(SasHba, bPciDevice, 35, 7);
SAS_ASSERT_AT(SasHba, bPciFunction, 36, 7);
SAS_ASSERT_AT(SasHba, szSlotText, 37, 7);
SAS_ASSERT_AT(SasHba, bSlotNumber, 165, 7);
SAS_ASSERT_AT(SasHba, bModel, 166, 7);
SAS_ASSERT_AT(SasHba, bControllerCondition, 167, 7);
SAS_ASSERT_AT(SasHba, bCondition, 168, 7);
SAS_ASSERT_AT(SasHba, bStatus, 169, 7);
SAS_ASSERT_AT(SasHba, bPrevStatus, 170, 7);
SAS_ASSERT_AT(SasHba, szFirmwareVersion, 172, 7);
SAS_ASSERT_AT(SasHba, szBiosVersion, 189, 7);
SAS_ASSERT_AT(SasHba, szSerialNumber, 206, 7);
SAS_ASSERT_AT(SasHba, szDriverName, 289, 7);
SAS_ASSERT_AT(SasHba, usDriverMajor, 370, 7);
SAS_ASSERT_AT(SasHba, usDriverMinor, 372, 7);
SAS_ASSERT_AT(SasHba, usDriverBuild, 374, 7);
SAS_ASSERT_AT(SasHba, usDriverRelease, 376, 7);
SAS_ASSERT_AT(SasHba, szDriverVersion, 378, 7);
SAS_ASSERT_AT(SasHba, uDeviceCounter, 403, 7);
SAS_ASSERT_AT(SasHba, uBoxCounter, 407, 7);
SAS_ASSERT_AT(SasHba, uSettings, 411, 7);
SAS_ASSERT_AT(SasHba, bRefreshedOnce, 415, 7);
SAS_ASSERT_AT(SasHba, uPollInterval, 416, 7);
SAS_ASSERT_AT(SasHba, abReserved420, 420, 7);

SAS_ASSERT_SIZE(SasLogDrv, 308, 1);
SAS_ASSERT_AT(SasLogDrv, uHbaIndex, 4, 1);
SAS_ASSERT_AT(SasLogDrv, uLogDrvNumber, 8, 1);
SAS_ASSERT_AT(SasLogDrv, uCapacity, 12, 1);
SAS_ASSERT_AT(SasLogDrv, uStripeSize, 16, 1);
SAS_ASSERT_AT(SasLogDrv, uRebuildDrvNumber, 20, 1);
SAS_ASSERT_AT(SasLogDrv, bRebuildPercent, 24, 1);
SAS_ASSERT_AT(SasLogDrv, bRaidLevel, 25, 1);
SAS_ASSERT_AT(SasLogDrv, bCondition, 26, 1);
SAS_ASSERT_AT(SasLogDrv, bPrevStatus, 27, 1);
SAS_ASSERT_AT(SasLogDrv, szHbaSlotText, 28, 1);
SAS_ASSERT_AT(SasLogDrv, szDevicePath, 156, 1);
SAS_ASSERT_AT(SasLogDrv, bStatus, 169, 1);
SAS_ASSERT_AT(SasLogDrv, members, 170, 1);
SAS_ASSERT_AT(SasLogDrv, spares, 238, 1);
SAS_ASSERT_AT(SasLogDrv, abReserved306, 306, 1);

SAS_ASSERT_SIZE(SasPhyDrv, 426, 1);
SAS_ASSERT_AT(SasPhyDrv, uHbaIndex, 4, 1);
SAS_ASSERT_AT(SasPhyDrv, uDrvNumber, 8, 1);
SAS_ASSERT_AT(SasPhyDrv, uCapacityMB, 12, 1);
SAS_ASSERT_AT(SasPhyDrv, uUsedReallocs, 16, 1);
SAS_ASSERT_AT(SasPhyDrv, bPrevStatus, 20, 1);
SAS_ASSERT_AT(SasPhyDrv, bStatus, 22, 1);
SAS_ASSERT_AT(SasPhyDrv, bSmartStatus, 23, 1);
SAS_ASSERT_AT(SasPhyDrv, bCondition, 24, 1);
SAS_ASSERT_AT(SasPhyDrv, bConfigRole, 25, 1);
SAS_ASSERT_AT(SasPhyDrv, bSpeed, 26, 1);
SAS_ASSERT_AT(SasPhyDrv, bPlacement, 27, 1);
SAS_ASSERT_AT(SasPhyDrv, bHotPlug, 28, 1);
SAS_ASSERT_AT(SasPhyDrv, bPhyId, 29, 1);
SAS_ASSERT_AT(SasPhyDrv, bType, 30, 1);
SAS_ASSERT_AT(SasPhyDrv, szHbaSlotText, 31, 1);
SAS_ASSERT_AT(SasPhyDrv, szLocation, 159, 1);
SAS_ASSERT_AT(SasPhyDrv, szModel, 240, 1);
SAS_ASSERT_AT(SasPhyDrv, szFirmwareRev, 281, 1);
SAS_ASSERT_AT(SasPhyDrv, szSerialNumber, 290, 1);
SAS_ASSERT_AT(SasPhyDrv, szDevicePath, 331, 1);
SAS_ASSERT_AT(SasPhyDrv, szSasAddress, 343, 1);
SAS_ASSERT_AT(SasPhyDrv, uBlockSize, 360, 1);
SAS_ASSERT_AT(SasPhyDrv, uBlockCount, 364, 1);
SAS_ASSERT_AT(SasPhyDrv, bSsdKind, 368, 1);
SAS_ASSERT_AT(SasPhyDrv, bSsdWearStatus, 369, 1);
SAS_ASSERT_AT(SasPhyDrv, uPowerOnHours, 370, 1);
SAS_ASSERT_AT(SasPhyDrv, uEnduranceUsed, 374, 1);
SAS_ASSERT_AT(SasPhyDrv, uRemainingHours, 378, 1);
SAS_ASSERT_AT(SasPhyDrv, bWorkloadLog, 382, 1);
SAS_ASSERT_AT(SasPhyDrv, bWearOutReported, 383, 1);
SAS_ASSERT_AT(SasPhyDrv, uQueryCountdown, 386, 1);
SAS_ASSERT_AT(SasPhyDrv, bSmartSupport, 390, 1);
SAS_ASSERT_AT(SasPhyDrv, bCarrierAppFwRev, 391, 1);
SAS_ASSERT_AT(SasPhyDrv, bCarrierBootFwRev, 392, 1);
SAS_ASSERT_AT(SasPhyDrv, bCarrierAuthStatus, 393, 1);
SAS_ASSERT_AT(SasPhyDrv, bCarrierAddress, 394, 1);
SAS_ASSERT_AT(SasPhyDrv, bInEnclosure, 395, 1);
SAS_ASSERT_AT(SasPhyDrv, bSsdDataInvalid, 396, 1);
SAS_ASSERT_AT(SasPhyDrv, abSasAddress, 402, 1);
SAS_ASSERT_AT(SasPhyDrv, position, 410, 1);
SAS_ASSERT_AT(SasPhyDrv, bPresent, 418, 1);
SAS_ASSERT_AT(SasPhyDrv, bBay, 419, 1);
SAS_ASSERT_AT(SasPhyDrv, bConfigOnly, 420, 1);
SAS_ASSERT_AT(SasPhyDrv, abReserved421, 421, 1);

SAS_ASSERT_SIZE(SasBox, 764, 1);
SAS_ASSERT_AT(SasBox, position, 4, 1);
SAS_ASSERT_AT(SasBox, bInstance, 12, 1);
SAS_ASSERT_AT(SasBox, bBoxIndex, 15, 1);
SAS_ASSERT_AT(SasBox, bConstant16, 16, 1);
SAS_ASSERT_AT(SasBox, szProductId, 17, 1);
SAS_ASSERT_AT(SasBox, szRevision, 34, 1);
SAS_ASSERT_AT(SasBox, szVendorId, 42, 1);
SAS_ASSERT_AT(SasBox, bFanStatus, 51, 1);
SAS_ASSERT_AT(SasBox, bCondition, 52, 1);
SAS_ASSERT_AT(SasBox, bTempStatus, 53, 1);
SAS_ASSERT_AT(SasBox, bPowerStatus, 55, 1);
SAS_ASSERT_AT(SasBox, bBayCount, 57, 1);
SAS_ASSERT_AT(SasBox, bBoxLocation, 58, 1);
SAS_ASSERT_AT(SasBox, bDuplexLocation, 59, 1);
SAS_ASSERT_AT(SasBox, szSerialNumber, 61, 1);
SAS_ASSERT_AT(SasBox, bFanCondition, 86, 1);
SAS_ASSERT_AT(SasBox, bTempCondition, 88, 1);
SAS_ASSERT_AT(SasBox, uHbaIndex, 90, 1);
SAS_ASSERT_AT(SasBox, szHbaSlotText, 94, 1);
SAS_ASSERT_AT(SasBox, bPowerCondition, 222, 1);
SAS_ASSERT_AT(SasBox, bBackplaneSpeed, 223, 1);
SAS_ASSERT_AT(SasBox, bConstant225, 225, 1);
SAS_ASSERT_AT(SasBox, szPort, 226, 1);
SAS_ASSERT_AT(SasBox, bBoxNumber, 230, 1);
SAS_ASSERT_AT(SasBox, bPrevFanStatus, 231, 1);
SAS_ASSERT_AT(SasBox, bPrevTempStatus, 232, 1);
SAS_ASSERT_AT(SasBox, bPrevPowerStatus, 233, 1);
SAS_ASSERT_AT(SasBox, bPresence, 234, 1);
SAS_ASSERT_AT(SasBox, bKind, 235, 1);
SAS_ASSERT_AT(SasBox, szName, 238, 1);
SAS_ASSERT_AT(SasBox, szInitiatorSasAddress, 302, 1);
SAS_ASSERT_AT(SasBox, szTargetSasAddress, 319, 1);
SAS_ASSERT_AT(SasBox, szMgmtAddress1, 336, 1);
SAS_ASSERT_AT(SasBox, szMgmtAddress2, 400, 1);
SAS_ASSERT_AT(SasBox, bCarrierAuthCapable, 464, 1);
SAS_ASSERT_AT(SasBox, abSlotStatus, 465, 1);
SAS_ASSERT_AT(SasBox, abSasAddress, 732, 1);
SAS_ASSERT_AT(SasBox, szSasAddress, 740, 1);
SAS_ASSERT_AT(SasBox, bReserved757, 757, 1);
SAS_ASSERT_AT(SasBox, bSeen, 758, 1);
SAS_ASSERT_AT(SasBox, bMarked, 759, 1);
SAS_ASSERT_AT(SasBox, abReserved760, 760, 1);

SAS_ASSERT_SIZE(SasExpander, 36, 1);
SAS_ASSERT_AT(SasExpander, uExpNumber, 4, 1);
SAS_ASSERT_AT(SasExpander, position, 8, 1);
SAS_ASSERT_AT(SasExpander, bPhyId, 16, 1);
SAS_ASSERT_AT(SasExpander, bPortId, 17, 1);
SAS_ASSERT_AT(SasExpander, bLinkRate, 18, 1);
SAS_ASSERT_AT(SasExpander, bTargetProtocols, 19, 1);
SAS_ASSERT_AT(SasExpander, abSasAddress, 20, 1);
SAS_ASSERT_AT(SasExpander, bPhyCount, 28, 1);
SAS_ASSERT_AT(SasExpander, bExplored, 29, 1);
SAS_ASSERT_AT(SasExpander, bDepth, 30, 1);

SAS_ASSERT_SIZE(SasTapeDrv, 460, 1);
SAS_ASSERT_AT(SasTapeDrv, uHbaIndex, 4, 1);
SAS_ASSERT_AT(SasTapeDrv, uTapeNumber, 8, 1);
SAS_ASSERT_AT(SasTapeDrv, bCondition, 12, 1);
SAS_ASSERT_AT(SasTapeDrv, bStatus, 15, 1);
SAS_ASSERT_AT(SasTapeDrv, szHbaSlotText, 16, 1);
SAS_ASSERT_AT(SasTapeDrv, szLocation, 144, 1);
SAS_ASSERT_AT(SasTapeDrv, szModel, 225, 1);
SAS_ASSERT_AT(SasTapeDrv, szRevision, 354, 1);
SAS_ASSERT_AT(SasTapeDrv, szSerialNumber, 363, 1);
SAS_ASSERT_AT(SasTapeDrv, szSasAddress, 428, 1);
SAS_ASSERT_AT(SasTapeDrv, bPresent, 452, 1);
