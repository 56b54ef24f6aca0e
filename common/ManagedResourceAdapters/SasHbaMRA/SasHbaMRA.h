// The SAS HBA data library: every SAS host bus adapter of the server with
// its logical drives, physical drives, storage boxes, expanders and tape
// drives, as the records of SasRecords.h.
//
// The SAS HBA provider zero-fills a SasData root, calls CreateSasLists once
// and UpdateSasData on every poll, and reads the records between calls.  A
// node that a call removes from a list is freed before the call returns:
// keep a node's number, not its pointer, across calls.  Calls are not
// guarded; the caller serialises them (the provider's mutex).
//
// Every function is exported; the entry points are the first two.  Results
// are 0 for success and -1 for failure unless a comment says otherwise.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "CsmiAccess.h"
#include "CsmiIoctl.h"
#include "SasRecords.h"

// ---- entry points ---------------------------------------------------------------------------
// Finds the adapters (a new enumeration each time) and builds the root's HBA
// list: 0, -1 when memory ran short, or the result of the last failed open.
int CreateSasLists(SasData* root);
// Refreshes every HBA; always 0.
int UpdateSasData(SasData* root);

// ---- HBA list -------------------------------------------------------------------------------
int CreateSasHbaList(SasData* root);
SasHba* InsertHba(SasHba* head, SasHba* hba);
SasHba* RemoveHbaByIndex(SasHba** head, uint32_t index);
SasHba* RemoveHbaBySlot(SasHba** head, uint8_t slot);
void FreeSasList(SasData* root);
int FreeHbaData(SasHba* hba);
int FreeHbaByIndex(SasData* root, uint32_t index);

// ---- refresh --------------------------------------------------------------------------------
int UpdateSasHbaData(SasHba* hba);  // returns the HBA's bCondition
int UpdateHba(SasHba* hba);
int GetHBASlot(SasHba* hba);
int ProcessPhyInfo(SasHba* hba);
int ProcessPhyDevice(SasHba* hba, CsmiPhyEntity* entry, SasPosition position, int viaExpander);
int ProcessExpanders(SasHba* hba);
int CsmiSmpReportGeneral(SasHba* hba, SasExpander* expander);
int CsmiSmpDiscover(SasHba* hba, SasExpander* expander, int phy);
int ProcessDiskDriveInfo(SasPhyDrv* drive, SasHba* hba, CsmiPhyEntity* entry, SasPosition position,
                         const uint8_t* inquiry, int viaExpander);
int ProcessTapeDriveInfo(SasHba* hba, CsmiPhyEntity* entry, SasPosition position, const uint8_t* inquiry);
int CreateSasLogDrvList(SasHba* hba);
// Fills a logical drive from a RAID configuration of `size` bytes (only the
// drive entries inside it are read).
int UpdateLogDrvData(SasHba* hba, SasLogDrv* logDrv, const uint8_t* config, size_t size);
int UpdatePhyDrvLocationInfo(SasHba* hba);
int SasGetLogicalDriveMapping(SasHba* hba);
// The location request for (host, channel, id, lun) into `buffer` of `size` bytes.
int FindMatchingLocation(SasHba* hba, uint8_t host, uint8_t channel, uint8_t id, uint8_t lun, void* buffer,
                         int size);

// ---- boxes ------------------------------------------------------------------------------------
SasBox* NewBox(SasHba* hba, CsmiPhyEntity* entry, SasPosition position);
void DefaultBox(SasHba* hba, SasBox* box);
SasBox* InsertBox(SasBox* head, SasBox* box);  // also enters the box in the box table
SasBox* RemoveBox(SasBox** head, SasBox* box);
SasBox* FindBoxBySasAddress(SasBox* head, const uint8_t* sasAddress);
SasBox* FindBoxByIndex(SasBox* head, uint8_t boxIndex);
uint8_t FindNextBoxNumber(SasBox* head, const char* port);
void FreeBoxList(SasBox* head);
int BoxInsertInstance(SasBox* box);
int BoxRemoveInstance(SasBox* box);

// The process-wide box table: up to 128 boxes ordered by (uHbaIndex,
// bBoxIndex); each box's bInstance is its position.
#define SAS_BOX_TABLE_SIZE 128
extern SasBox* gSasBoxTable[SAS_BOX_TABLE_SIZE];
extern uint8_t gSasBoxCount;

// ---- drives -----------------------------------------------------------------------------------
SasPhyDrv* InsertPhyDrv(SasPhyDrv* head, SasPhyDrv* drive);
SasPhyDrv* RemovePhyDrv(SasPhyDrv** head, SasPhyDrv* drive);
SasPhyDrv* FindPhyDrv(SasPhyDrv* head, uint32_t number);
SasPhyDrv* FindPhyDrvByPosition(SasPhyDrv* head, SasPosition position);
SasPhyDrv* FindPhyDrvByConfig(SasPhyDrv* head, const CsmiRaidDrive* entry);
SasPhyDrv* FindPhyDrvByName(SasPhyDrv* head, const uint8_t* sasAddress, const char* serial, int length);
SasPhyDrv* FindPhyDrvBySasAddress(SasPhyDrv* head, const uint8_t* sasAddress);
void FreePhysDrvList(SasPhyDrv* head);
int TestAndRemoveDrive(SasHba* hba, SasPhyDrv* drive);
void SetPhyDrvCondition(SasPhyDrv* drive);
void FinishPhyDrvStatus(SasPhyDrv* drive);

// ---- logical drives ---------------------------------------------------------------------------
SasLogDrv* InsertLogDrv(SasLogDrv* head, SasLogDrv* logDrv);
SasLogDrv* RemoveLogDrv(SasLogDrv** head, SasLogDrv* logDrv);
SasLogDrv* FindLogDrv(SasLogDrv* head, uint32_t number);
void FreeLogDrvList(SasLogDrv* head);
// Enters a drive number in a member or spare list, ascending; -1 (list
// unchanged) when it already holds `max` numbers.
int InsertItemInList(SasDriveList* list, int max, uint32_t number);
SasLogDrv* FindLowestPhy(SasHba* hba);

// ---- expanders and tapes ----------------------------------------------------------------------
SasExpander* InsertExpander(SasExpander* head, SasExpander* expander);
SasExpander* RemoveExpander(SasExpander** head, SasExpander* expander);
SasExpander* FindExpanderBySasAddress(SasExpander* head, const uint8_t* sasAddress);
SasExpander* FindExpanderByPosition(SasExpander* head, SasPosition position);
void FreeExpanderList(SasExpander* head);
SasTapeDrv* InsertTapeDrv(SasTapeDrv* head, SasTapeDrv* tape);
SasTapeDrv* FindTapeDrvByIndex(SasTapeDrv* head, uint32_t number);

// ---- per-refresh resets -----------------------------------------------------------------------
void ClearExpanderStatus(SasHba* hba);
void ClearBoxExplored(SasHba* hba);
void ClearPhyDrvStatus(SasHba* hba);
void SetTapeDrivesOffline(SasHba* hba);
void ClearPhyDriveMapping(SasHba* hba);
void ClearLogicalDriveMapping(SasHba* hba);

// ---- ports and texts --------------------------------------------------------------------------
// The fixed connector name of a first-generation board's phy ("2I", "??", ...).
const char* GetPortId(int model, int phy);
// The connector name of entry `index` of the adapter's connector table: 4
// bytes into `out` (fixed width: a 4-character name has no terminator),
// trailing blanks removed.
int CsmiGetPortId(SasHba* hba, int index, char* out);
int IsInternalPort(int model, int phy);
void RemoveTrailingBlanks(char* text);
void RemoveLeadingBlanks(char* out, int outSize, const char* text, int length);
// Empties a text field (NUL-terminated within `size`) that holds nothing but
// white space.
void ClearBlankText(char* field, int size);
void HexArrayToString(char* out, const uint8_t* bytes, int n);

// ---- the board table and model groups ---------------------------------------------------------
uint8_t SasModelFromBoardId(uint32_t boardId);
bool SasIsFirstGeneration(uint8_t model);
bool SasIsSecondGeneration(uint8_t model);

// ---- device queries ---------------------------------------------------------------------------
// An SSP, STP or SMP target: from a phy entry at discovery, or from a drive.
struct SasTarget {
    uint8_t phyId;
    uint8_t portId;
    uint8_t sasAddress[8];
};
SasTarget SasTargetOfEntry(const CsmiPhyEntity* entry);
SasTarget SasTargetOfDrive(const SasPhyDrv* drive);

// One SCSI command with data in: `dataLength` bytes into `data` (may be null).
int SasScsiCommand(SasHba* hba, const SasTarget& target, const uint8_t* cdb, int cdbLength, uint8_t* data,
                   uint32_t dataLength);

#define SAS_INQUIRY_BYTES 116
int CsmiGetIdentifyInfo(SasHba* hba, const CsmiPhyEntity* entry, uint8_t* out);
int CsmiGetTavrixInquiry(SasHba* hba, const CsmiPhyEntity* entry, uint8_t* out);
int CsmiGetTBMInquiry(SasHba* hba, const CsmiPhyEntity* entry, uint8_t* out);
int CsmiGetSerialNumber(SasHba* hba, const CsmiPhyEntity* entry, char* out, int size);
int CsmiGetCapacity(SasHba* hba, SasPhyDrv* drive);
int CsmiGetDriveSpeed(SasHba* hba, SasPhyDrv* drive);
int CsmiIsSmartSupported(SasHba* hba, SasPhyDrv* drive);
int GetCsmiSmartStatus(SasHba* hba, SasPhyDrv* drive);
int CsmiGetUsedReallocs(SasHba* hba, SasPhyDrv* drive);
int CsmiCheckSasPhyDrvSSDSupport(SasHba* hba, SasPhyDrv* drive);
int CsmiGetSasPhyDrvWorkloadLoggingInfo(SasHba* hba, SasPhyDrv* drive);
int SspReceiveDiagnosticResults(SasHba* hba, const CsmiPhyEntity* entry, uint8_t page, uint8_t* out,
                                int size);
int CsmiGetExpndrAttchdKelvoCarrierData(SasHba* hba, SasPhyDrv* drive, const CsmiPhyEntity* boxEntry);
int CsmiCheckSataPhyDrvSSDSupport(SasHba* hba, SasPhyDrv* drive);
int CsmiGetSataPhyDrvWorkloadLoggingInfo(SasHba* hba, SasPhyDrv* drive);
#define SAS_SMP_MANUFACTURER_BYTES 77
int CsmiSmpReportManufacturerInformation(SasHba* hba, const CsmiPhyEntity* entry, uint8_t* out);
void* CsmiGetLocationBuffer(int* size);
int CsmiGetLocation(SasHba* hba, uint8_t host, uint8_t path, uint8_t target, uint8_t lun, void* buffer,
                    int size);
int GetDriveName(SasHba* hba, SasPhyDrv* drive);
int FindMatchingPhyDrvLocation(SasHba* hba, SasPhyDrv* drive, const void* buffer, int size);
int CsmiGetDirectAttachedKelvoCarrierAuthStatus(SasHba* hba, SasPhyDrv* drive);
int CsmiGetDirectAttachedKelvoCarrierData(SasHba* hba, SasPhyDrv* drive);

// ---- drive and box refresh --------------------------------------------------------------------
int UpdatePhyDrvData(SasHba* hba, SasPhyDrv* drive, CsmiPhyEntity* entry);
void ProcessPhyDrvIdentifyInfo(SasPhyDrv* drive, const uint8_t* inquiry);
void UpdateHBAPollCycles(SasHba* hba, SasPhyDrv* drive);
int CsmiUpdateSSDData(SasHba* hba, SasPhyDrv* drive);
void UpdateSSDWearStatus(SasPhyDrv* drive);
// Wear status "other" and the SSD figures unknown.
void SasClearWear(SasPhyDrv* drive);
int ProcessBox(SasHba* hba, CsmiPhyEntity* entry, SasPosition position);
void UpdateBoxModelRev(SasBox* box, const char* vendor, const char* product, const char* revision);
int ProcessSes(SasHba* hba, CsmiPhyEntity* entry, SasBox* box);
int CheckTBMSupported(const char* product);

// ---- decoders of device answers (pure: bytes in, fields out) -------------------------------------
// The rotation rate of a rigid-disk-geometry mode page answer.
uint8_t SasSpeedFromModePage(const uint8_t* data, size_t length);
// bSmartStatus from an informational-exceptions log page.
uint8_t SasSmartStatusFromLogPage(const uint8_t* data, size_t length);
// The grown defect count of a READ DEFECT DATA answer.
uint32_t SasDefectCount(const uint8_t* data, size_t length);
// Solid-state medium and workload log from a supported-pages log page.
void SasApplySupportedLogPages(SasPhyDrv* drive, const uint8_t* data, size_t length);
// Hours, endurance and wear-out from a workload log; 1 for an unsupported revision.
int SasApplyWorkloadLog(SasPhyDrv* drive, const uint8_t* data, size_t length);
// Box statuses and slot status from the configuration and status pages
// (page 2 may be null); every walk stays inside both pages.
void SasApplySesStatus(SasBox* box, const uint8_t* page1, size_t length1, const uint8_t* page2,
                       size_t length2);
// Calls `visit` for every phy descriptor of the device slots of an
// additional-element-status page with a nonzero attached address: the slot
// counter k (1, 2, ...), the slot number and the 28-byte descriptor.
typedef void (*SasSlotVisitor)(void* context, unsigned k, unsigned slot, const uint8_t* phyDescriptor);
void SasWalkAdditionalStatus(const uint8_t* page, size_t length, SasSlotVisitor visit, void* context);

// ---- byte order and vendor texts -------------------------------------------------------------------
uint32_t ReorderDword(uint32_t bigEndian);
uint64_t ReorderUlongLong(uint64_t bigEndian);
extern const char gszVendorTavrix[];
extern const char gszVendorQz[];
