// The queries that fill a drive's or a box's record: SCSI commands (SPC,
// SBC, SES) through the SSP pass-through, ATA commands through the STP
// pass-through, SMP requests, the adapter's location request and the
// driver's two carrier requests.  Multi-byte SCSI values are big-endian.
#include <cstring>

#include "SasHbaMRA.h"

namespace {

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

uint32_t be32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return ReorderDword(v);
}

uint64_t be64(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return ReorderUlongLong(v);
}

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// A LOG SENSE (10) of the current cumulative values (page control 01b).
int logSense(SasHba* hba, SasPhyDrv* drive, uint8_t page, uint8_t* data, uint16_t length) {
    const uint8_t cdb[10] = {0x4D,
                             0,
                             static_cast<uint8_t>(0x40 | page),
                             0,
                             0,
                             0,
                             0,
                             static_cast<uint8_t>(length >> 8),
                             static_cast<uint8_t>(length),
                             0};
    return SasScsiCommand(hba, SasTargetOfDrive(drive), cdb, sizeof cdb, data, length);
}

// MODE SENSE (6) with block descriptors disabled.
int modeSense(SasHba* hba, SasPhyDrv* drive, uint8_t page, uint8_t* data) {
    const uint8_t cdb[6] = {0x1A, 0x08, page, 0, 255, 0};
    return SasScsiCommand(hba, SasTargetOfDrive(drive), cdb, sizeof cdb, data, 255);
}

int inquiry(SasHba* hba, const CsmiPhyEntity* entry, bool evpd, uint8_t page, uint8_t* data, uint8_t length) {
    const uint8_t cdb[6] = {0x12, static_cast<uint8_t>(evpd ? 1 : 0), page, 0, length, 0};
    return SasScsiCommand(hba, SasTargetOfEntry(entry), cdb, sizeof cdb, data, length);
}

// One ATA command to a SATA drive as a register host-to-device FIS, PIO data in.
int ataCommand(SasHba* hba, SasPhyDrv* drive, uint8_t command, uint8_t logAddress, uint8_t sectors,
               uint8_t* data, uint32_t length) {
    void* block = nullptr;
    if (SasGetMemory(static_cast<int>(CSMI_STP_BUFFER_BYTES + length), &block) != 0) return -1;
    auto* b = static_cast<CsmiStpPassThruBuffer*>(block);
    const SasTarget t = SasTargetOfDrive(drive);
    b->bPhyIdentifier = t.phyId;
    b->bPortIdentifier = t.portId;
    std::memcpy(b->abDestinationSasAddress, t.sasAddress, 8);
    b->abCommandFis[0] = 0x27;  // register, host to device
    b->abCommandFis[1] = 0x80;  // command
    b->abCommandFis[2] = command;
    b->abCommandFis[4] = logAddress;
    b->abCommandFis[12] = sectors;
    b->uFlags = CSMI_STP_READ | CSMI_STP_PIO;
    b->uDataLength = length;
    const int rc = CsmiSasStpPassThru(hba->pHandle, nullptr, b);
    if (rc == 0 && data) std::memcpy(data, static_cast<uint8_t*>(block) + CSMI_STP_DATA_OFFSET, length);
    SasFreeMemory(block);
    return rc;
}

// Both carrier revisions unknown.
void clearCarrierRevisions(SasPhyDrv* drive) {
    drive->bCarrierAppFwRev = 0;
    drive->bCarrierBootFwRev = 0;
}

}  // namespace

SasTarget SasTargetOfEntry(const CsmiPhyEntity* entry) {
    SasTarget t{};
    t.phyId = entry->identify.bPhyIdentifier;
    t.portId = entry->bPortIdentifier;
    std::memcpy(t.sasAddress, entry->attached.abSasAddress, 8);
    return t;
}

SasTarget SasTargetOfDrive(const SasPhyDrv* drive) {
    SasTarget t{};
    t.phyId = drive->bPhyId;
    t.portId = 0xFF;  // address by phy
    std::memcpy(t.sasAddress, drive->abSasAddress, 8);
    return t;
}

int SasScsiCommand(SasHba* hba, const SasTarget& target, const uint8_t* cdb, int cdbLength, uint8_t* data,
                   uint32_t dataLength) {
    void* block = nullptr;
    if (SasGetMemory(static_cast<int>(CSMI_SSP_BUFFER_BYTES + dataLength), &block) != 0) return -1;
    auto* b = static_cast<CsmiSspPassThruBuffer*>(block);
    b->bPhyIdentifier = target.phyId;
    b->bPortIdentifier = target.portId;
    std::memcpy(b->abDestinationSasAddress, target.sasAddress, 8);
    b->bCdbLength = static_cast<uint8_t>(cdbLength);
    std::memcpy(b->abCdb, cdb, static_cast<std::size_t>(cdbLength));
    b->uFlags = CSMI_SSP_READ;
    b->uDataLength = dataLength;
    const int rc = CsmiSasSspPassThru(hba->pHandle, nullptr, b);
    if (rc == 0 && data) std::memcpy(data, static_cast<uint8_t*>(block) + CSMI_SSP_DATA_OFFSET, dataLength);
    SasFreeMemory(block);
    return rc;
}

int CsmiGetIdentifyInfo(SasHba* hba, const CsmiPhyEntity* entry, uint8_t* out) {
    std::memset(out, 0, SAS_INQUIRY_BYTES);
    return inquiry(hba, entry, false, 0, out, SAS_INQUIRY_BYTES);
}

int CsmiGetTavrixInquiry(SasHba* hba, const CsmiPhyEntity* entry, uint8_t* out) {
    return inquiry(hba, entry, true, 0xCC, out, SAS_INQUIRY_BYTES);
}

int CsmiGetTBMInquiry(SasHba* hba, const CsmiPhyEntity* entry, uint8_t* out) {
    return inquiry(hba, entry, true, 0x85, out, 60);
}

int CsmiGetSerialNumber(SasHba* hba, const CsmiPhyEntity* entry, char* out, int size) {
    uint8_t page[255];
    const int rc = inquiry(hba, entry, true, 0x80, page, sizeof page);
    if (rc == 0 && out) {
        // The serial from byte 4 to the end of the page, without any blank.
        char serial[252];
        std::memcpy(serial, page + 4, 251);
        serial[251] = 0;
        RemoveLeadingBlanks(out, size, serial, 251);
    }
    return rc;
}

int CsmiGetCapacity(SasHba* hba, SasPhyDrv* drive) {
    const SasTarget t = SasTargetOfDrive(drive);
    uint8_t data[32] = {};
    const uint8_t cdb10[10] = {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int rc = SasScsiCommand(hba, t, cdb10, sizeof cdb10, data, 8);
    uint64_t blocks = 0;
    uint32_t blockSize = 0;
    uint32_t shortCount = 0;
    if (rc == 0) {
        const uint32_t last = be32(data);
        blockSize = be32(data + 4);
        if (last == 0xFFFFFFFFu) {
            const uint8_t cdb16[16] = {0x9E, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0};
            std::memset(data, 0, sizeof data);
            rc = SasScsiCommand(hba, t, cdb16, sizeof cdb16, data, 32);
            if (rc == 0) {
                blocks = be64(data) + 1;
                blockSize = be32(data + 8);
            }
        } else {
            blocks = static_cast<uint64_t>(last) + 1;
            shortCount = static_cast<uint32_t>(blocks);
        }
    }
    if (rc != 0) {
        drive->uCapacityMB = 0;
        drive->uBlockSize = 0;
        drive->uBlockCount = 0;
        return rc;
    }
    const uint64_t mib = blockSize == 0 || blockSize > 1048576u ? 0 : blocks / (1048576u / blockSize);
    drive->uCapacityMB = static_cast<uint32_t>(mib > 0xFFFFFFFFu ? 0xFFFFFFFFu : mib);
    drive->uBlockSize = blockSize;
    drive->uBlockCount = shortCount;
    return 0;
}

int CsmiGetDriveSpeed(SasHba* hba, SasPhyDrv* drive) {
    drive->bSpeed = SAS_SPEED_OTHER;
    uint8_t data[255] = {};
    const int rc = modeSense(hba, drive, 0x04, data);
    if (rc == 0) drive->bSpeed = SasSpeedFromModePage(data, sizeof data);
    return rc;
}

int CsmiIsSmartSupported(SasHba* hba, SasPhyDrv* drive) {
    uint8_t data[255] = {};
    const int rc = modeSense(hba, drive, 0x1C, data);
    if (rc != 0)
        drive->bSmartSupport = SAS_SMART_CHECK_FAILED;
    else
        drive->bSmartSupport = data[6] & 0x08 ? SAS_SMART_DISABLED : SAS_SMART_ENABLED;  // DEXCPT
    return rc;
}

int GetCsmiSmartStatus(SasHba* hba, SasPhyDrv* drive) {
    int rc = 0;
    if (drive->bSmartSupport == SAS_SMART_UNCHECKED) rc = CsmiIsSmartSupported(hba, drive);
    drive->bSmartStatus = 1;
    if (drive->bSmartSupport != SAS_SMART_ENABLED) return rc;
    static constexpr uint16_t kLength = 1204;
    uint8_t data[kLength] = {};
    rc = logSense(hba, drive, 0x2F, data, kLength);
    if (rc == 0) drive->bSmartStatus = SasSmartStatusFromLogPage(data, kLength);
    return rc;
}

int CsmiGetUsedReallocs(SasHba* hba, SasPhyDrv* drive) {
    // The grown defect list in format 5 (physical sector), header only.
    const uint8_t cdb[10] = {0x37, 0, 0x08 | 0x05, 0, 0, 0, 0, 0, 4, 0};
    uint8_t data[255] = {};
    const int rc = SasScsiCommand(hba, SasTargetOfDrive(drive), cdb, sizeof cdb, data, sizeof data);
    if (rc == 0) drive->uUsedReallocs = SasDefectCount(data, sizeof data);
    return rc;
}

int CsmiCheckSasPhyDrvSSDSupport(SasHba* hba, SasPhyDrv* drive) {
    uint8_t data[252] = {};
    const int rc = logSense(hba, drive, 0x00, data, sizeof data);
    drive->bWorkloadLog = 0;
    if (rc == 0) SasApplySupportedLogPages(drive, data, sizeof data);
    if (rc != 0 || drive->bSsdKind != SAS_SSD_YES || !drive->bWorkloadLog) {
        drive->bWorkloadLog = 0;
        SasClearWear(drive);
    }
    return rc;
}

int CsmiGetSasPhyDrvWorkloadLoggingInfo(SasHba* hba, SasPhyDrv* drive) {
    uint8_t data[128] = {};
    const int rc = logSense(hba, drive, 0x36, data, sizeof data);
    return rc != 0 ? rc : SasApplyWorkloadLog(drive, data, sizeof data);
}

int CsmiCheckSataPhyDrvSSDSupport(SasHba* hba, SasPhyDrv* drive) {
    uint8_t identify[512] = {};
    int rc = ataCommand(hba, drive, 0xEC, 0, 1, identify, sizeof identify);
    drive->bWorkloadLog = 0;
    if (rc == 0) {
        if (le16(identify + 2 * 217) == 1) {  // nominal media rotation rate: solid state
            drive->bSsdKind = SAS_SSD_YES;
            drive->bSpeed = SAS_SPEED_SOLID_STATE;
            uint8_t directory[512] = {};
            rc = ataCommand(hba, drive, 0x2F, 0x00, 1, directory, sizeof directory);
            // The directory's version word and the page count of log B6h.
            if (rc == 0 && le16(directory) != 0 && le16(directory + 2 * 0xB6) != 0) drive->bWorkloadLog = 1;
        } else {
            drive->bSsdKind = SAS_SSD_NO;
            drive->bSpeed = SAS_SPEED_OTHER;
        }
    }
    if (rc != 0 || drive->bSsdKind != SAS_SSD_YES || !drive->bWorkloadLog) {
        drive->bWorkloadLog = 0;
        SasClearWear(drive);
    }
    return rc;
}

int CsmiGetSataPhyDrvWorkloadLoggingInfo(SasHba* hba, SasPhyDrv* drive) {
    uint8_t data[128] = {};
    const int rc = ataCommand(hba, drive, 0x2F, 0xB6, 1, data, sizeof data);
    return rc != 0 ? rc : SasApplyWorkloadLog(drive, data, sizeof data);
}

int SspReceiveDiagnosticResults(SasHba* hba, const CsmiPhyEntity* entry, uint8_t page, uint8_t* out,
                                int size) {
    if (size <= 0 || size > 0xFFFF) return -1;
    const uint8_t cdb[6] = {0x1C, 0x01, page, static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size), 0};
    void* data = nullptr;
    if (SasGetMemory(size + 6, &data) != 0) return -1;
    const int rc = SasScsiCommand(hba, SasTargetOfEntry(entry), cdb, sizeof cdb, static_cast<uint8_t*>(data),
                                  static_cast<uint32_t>(size + 6));
    if (rc == 0) std::memcpy(out, data, static_cast<std::size_t>(size));
    SasFreeMemory(data);
    return rc;
}

int CsmiGetExpndrAttchdKelvoCarrierData(SasHba* hba, SasPhyDrv* drive, const CsmiPhyEntity* boxEntry) {
    // The enclosure's carrier command for the drive's bay.
    const uint8_t cdb[10] = {0x26, 0, drive->bBay, 0, 0, 0, 0x23, 0, 16, 0};
    uint8_t data[16] = {};
    const int rc = SasScsiCommand(hba, SasTargetOfEntry(boxEntry), cdb, sizeof cdb, data, sizeof data);
    if (rc == 0 && drive->bCarrierAuthStatus == SAS_CARRIER_AUTHENTICATED) {
        drive->bCarrierAppFwRev = data[2];
        drive->bCarrierBootFwRev = data[12];
    } else {
        clearCarrierRevisions(drive);
    }
    return rc;
}

int CsmiSmpReportManufacturerInformation(SasHba* hba, const CsmiPhyEntity* entry, uint8_t* out) {
    void* block = nullptr;
    if (SasGetMemory(sizeof(CsmiSmpPassThruBuffer), &block) != 0) return -1;
    auto* b = static_cast<CsmiSmpPassThruBuffer*>(block);
    const SasTarget t = SasTargetOfEntry(entry);
    b->bPhyIdentifier = t.phyId;
    b->bPortIdentifier = t.portId;
    std::memcpy(b->abDestinationSasAddress, t.sasAddress, 8);
    b->uRequestLength = 4;
    b->abRequest[0] = 0x40;
    b->abRequest[1] = 0x01;  // REPORT MANUFACTURER INFORMATION
    const int rc = CsmiSasSmpPassThru(hba->pHandle, b);
    if (rc == 0 && out) std::memcpy(out, b->abResponse + 4, SAS_SMP_MANUFACTURER_BYTES);
    SasFreeMemory(block);
    return rc;
}

// ---- location -----------------------------------------------------------------------------------

void* CsmiGetLocationBuffer(int* size) {
    void* buffer = nullptr;
    SasGetMemory(static_cast<int>(CSMI_LOCATION_BUFFER_BYTES), &buffer);
    *size = buffer ? static_cast<int>(CSMI_LOCATION_BUFFER_BYTES) : 0;
    return buffer;
}

int CsmiGetLocation(SasHba* hba, uint8_t host, uint8_t path, uint8_t target, uint8_t lun, void* buffer,
                    int size) {
    if (!buffer) return 1;
    if (size < static_cast<int>(sizeof(CsmiLocationHead))) return -1;
    auto* head = static_cast<CsmiLocationHead*>(buffer);
    head->bHostIndex = host;
    head->bPathId = path;
    head->bTargetId = target;
    head->bLun = lun;
    head->bLengthOfLocationIdentifier = sizeof(CsmiLocationIdentifier);
    return CsmiSasGetLocation(hba->pHandle, size, buffer);
}

int FindMatchingPhyDrvLocation(SasHba* /*hba*/, SasPhyDrv* drive, const void* buffer, int size) {
    if (!buffer || size < static_cast<int>(sizeof(CsmiLocationHead) + sizeof(CsmiLocationIdentifier)))
        return -1;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    CsmiLocationHead head;
    std::memcpy(&head, bytes, sizeof head);
    if (head.bNumberOfLocationIdentifiers != 1) return -1;
    CsmiLocationIdentifier id;
    std::memcpy(&id, bytes + sizeof head, sizeof id);
    const uint32_t wanted = CSMI_LOCATE_SAS_ADDRESS_VALID | CSMI_LOCATE_BAY_IDENTIFIER_VALID;
    if ((id.uLocationFlags & wanted) != wanted || std::memcmp(id.abSasAddress, drive->abSasAddress, 8) != 0)
        return -1;
    drive->bBay = id.bBayIdentifier;
    drive->bCarrierAddress = id.abReserved[1];
    return 0;
}

int GetDriveName(SasHba* hba, SasPhyDrv* drive) {
    CsmiScsiAddressBuffer address{};
    std::memcpy(address.abSasAddress, drive->abSasAddress, 8);
    int rc = CsmiSasGetScsiAddress(hba->pHandle, &address);
    if (rc != 0) return rc;
    int size = 0;
    void* location = CsmiGetLocationBuffer(&size);
    if (!location) return -1;
    rc = CsmiGetLocation(hba, address.bHostIndex, address.bPathId, address.bTargetId, address.bLun, location,
                         size);
    if (rc == 0) FindMatchingPhyDrvLocation(hba, drive, location, size);
    SasFreeMemory(location);
    return rc;
}

// ---- carriers of directly attached drives -----------------------------------------------------

int CsmiGetDirectAttachedKelvoCarrierAuthStatus(SasHba* hba, SasPhyDrv* drive) {
    void* block = nullptr;
    if (SasGetMemory(sizeof(CsmiCarrierInfoBuffer), &block) != 0) {
        drive->bCarrierAuthStatus = SAS_CARRIER_UNKNOWN;
        clearCarrierRevisions(drive);
        return -1;
    }
    auto* b = static_cast<CsmiCarrierInfoBuffer*>(block);
    b->bCarrierAddress = drive->bCarrierAddress;
    const int rc = CsmiSasGetKelvoCarrierInfo(hba->pHandle, b);
    bool revisionsRead = false;
    if (rc != 0 || !b->bAnswered) {
        drive->bCarrierAuthStatus = SAS_CARRIER_UNKNOWN;
    } else if (b->bAuthState == 1) {
        drive->bCarrierAuthStatus = SAS_CARRIER_AUTHENTICATED;
        revisionsRead = CsmiGetDirectAttachedKelvoCarrierData(hba, drive) == 0;
    } else if (b->bAuthState == 0) {
        drive->bCarrierAuthStatus = SAS_CARRIER_NO_AUTHENTICATION;
    } else if (b->bAuthState == 255) {
        drive->bCarrierAuthStatus = SAS_CARRIER_AUTH_FAILED;
    }
    if (drive->bCarrierAuthStatus != SAS_CARRIER_AUTHENTICATED || !revisionsRead)
        clearCarrierRevisions(drive);
    SasFreeMemory(block);
    return rc;
}

int CsmiGetDirectAttachedKelvoCarrierData(SasHba* hba, SasPhyDrv* drive) {
    void* block = nullptr;
    if (SasGetMemory(sizeof(CsmiCarrierBusBuffer), &block) != 0) return -1;
    auto* b = static_cast<CsmiCarrierBusBuffer*>(block);
    b->bCarrierAddress = drive->bCarrierAddress;
    b->usOffset = 0;
    b->usLength = CSMI_CARRIER_BUS_READ_LENGTH;
    const int rc = CsmiSasReadI2C(hba->pHandle, b);
    if (rc == 0) {
        drive->bCarrierAppFwRev = b->abData[2];    // buffer byte 26
        drive->bCarrierBootFwRev = b->abData[12];  // buffer byte 36
    }
    SasFreeMemory(block);
    return rc;
}

// ---- decoders ---------------------------------------------------------------------------------

uint8_t SasSpeedFromModePage(const uint8_t* data, size_t length) {
    if (length < 26 || data[5] <= 21) return SAS_SPEED_OTHER;
    const uint16_t rpm = be16(data + 24);
    if (rpm >= 7101 && rpm <= 7299) return SAS_SPEED_7200;
    if (rpm >= 9901 && rpm <= 10099) return SAS_SPEED_10000;
    if (rpm >= 14901 && rpm <= 15099) return SAS_SPEED_15000;
    return SAS_SPEED_OTHER;
}

uint8_t SasSmartStatusFromLogPage(const uint8_t* data, size_t length) {
    if (length < 10) return 1;
    // The first parameter's additional sense code and qualifier.
    if (data[8] == 0x5D) return static_cast<uint8_t>(3 + (data[9] >> 4));
    return 2;
}

uint32_t SasDefectCount(const uint8_t* data, size_t length) {
    if (length < 4) return 0;
    const uint16_t listLength = be16(data + 2);
    switch (data[1] & 0x07) {
        case 0:
        case 6:
            return listLength / 4u;
        case 4:
        case 5:
            return listLength / 8u;
        default:
            return 0;
    }
}

void SasApplySupportedLogPages(SasPhyDrv* drive, const uint8_t* data, size_t length) {
    if (length < 4) return;
    const std::size_t pages = be16(data + 2);
    for (std::size_t i = 0; i < pages && 4 + i < length; ++i) {
        if (data[4 + i] == 0x11) {  // solid state media
            drive->bSsdKind = SAS_SSD_YES;
            drive->bSpeed = SAS_SPEED_SOLID_STATE;
        } else if (data[4 + i] == 0x36) {  // the drive's workload log
            drive->bWorkloadLog = 1;
        }
    }
    if (drive->bSsdKind != SAS_SSD_YES) drive->bSsdKind = SAS_SSD_NO;
}

int SasApplyWorkloadLog(SasPhyDrv* drive, const uint8_t* data, size_t length) {
    if (length < 68 || std::memcmp(data + 64, "QZ03", 4) < 0) return 1;  // an older log revision
    drive->uPowerOnHours = be16(data + 18);
    drive->uEnduranceUsed = be16(data + 26);
    drive->bWearOutReported = data[14] & 0x08 ? 1 : 0;
    return 0;
}
