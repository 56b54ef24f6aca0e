// The refresh of one present drive: identity, capacity, speed, SMART, the
// slow queries, location, solid-state wear and the carrier.
#include <cstring>

#include "SasHbaMRA.h"

namespace {

constexpr uint32_t kMaxPollInterval = 3600;

bool isSata(const SasPhyDrv* drive) { return drive->bType == SAS_DRIVE_TYPE_SATA; }

}  // namespace

void SasClearWear(SasPhyDrv* drive) {
    drive->bSsdWearStatus = SAS_WEAR_OTHER;
    drive->uPowerOnHours = SAS_UNKNOWN_VALUE;
    drive->uEnduranceUsed = SAS_UNKNOWN_VALUE;
    drive->uRemainingHours = SAS_UNKNOWN_VALUE;
}

void ProcessPhyDrvIdentifyInfo(SasPhyDrv* drive, const uint8_t* inquiry) {
    std::memset(drive->szModel, 0, sizeof drive->szModel);
    if (inquiry[8] == 0) return;  // no vendor: no identity
    // Vendor (8) and product (16) as one text, NUL bytes as blanks.
    for (int i = 0; i < 24; ++i) drive->szModel[i] = inquiry[8 + i] ? static_cast<char>(inquiry[8 + i]) : ' ';
    std::memset(drive->szFirmwareRev, 0, sizeof drive->szFirmwareRev);
    std::memcpy(drive->szFirmwareRev, inquiry + 32, 4);
}

void UpdateHBAPollCycles(SasHba* hba, SasPhyDrv* drive) {
    if (hba->uPollInterval == 0) drive->uQueryCountdown = 1;
    if (drive->uQueryCountdown == 0) {
        if (hba->uPollInterval > kMaxPollInterval) hba->uPollInterval = kMaxPollInterval;
        drive->uQueryCountdown = kMaxPollInterval / hba->uPollInterval;
    }
    drive->uQueryCountdown = drive->uQueryCountdown - 1;
}

void UpdateSSDWearStatus(SasPhyDrv* drive) {
    drive->bSsdWearStatus = drive->uRemainingHours <= 1367 ? SAS_WEAR_56_DAYS : SAS_WEAR_OK;
    if (drive->uPowerOnHours == 0 || drive->uEnduranceUsed == 0) drive->bSsdWearStatus = SAS_WEAR_OK;
    if (drive->uEnduranceUsed > 9499) drive->bSsdWearStatus = SAS_WEAR_5_PERCENT;
    if (drive->uEnduranceUsed > 9799) drive->bSsdWearStatus = SAS_WEAR_2_PERCENT;
    if (drive->uEnduranceUsed > 9999 && drive->bWearOutReported == 1) {
        drive->bSsdWearStatus = SAS_WEAR_WORN_OUT;
        drive->bStatus = SAS_DRIVE_STATUS_WEAR_OUT;
    }
    if (drive->bSsdDataInvalid == 1) drive->bSsdWearStatus = SAS_WEAR_OTHER;
}

int CsmiUpdateSSDData(SasHba* hba, SasPhyDrv* drive) {
    int rc = 0;
    if (drive->bType == SAS_DRIVE_TYPE_SAS)
        rc = CsmiCheckSasPhyDrvSSDSupport(hba, drive);
    else if (drive->bType == SAS_DRIVE_TYPE_SATA)
        rc = CsmiCheckSataPhyDrvSSDSupport(hba, drive);
    if (rc != 0) {
        drive->bSsdKind = SAS_SSD_CHECK_FAILED;
        SasClearWear(drive);
    }
    if (SasIsSecondGeneration(hba->bModel)) {
        if (drive->bSsdKind != SAS_SSD_YES || drive->bWorkloadLog != 1 || drive->uQueryCountdown != 0)
            return rc;
        const int log = isSata(drive) ? CsmiGetSataPhyDrvWorkloadLoggingInfo(hba, drive)
                                      : CsmiGetSasPhyDrvWorkloadLoggingInfo(hba, drive);
        if (log == 0) {
            if (drive->uPowerOnHours == 0xFFFF || drive->uEnduranceUsed > 0x7FFF) {
                drive->uPowerOnHours = SAS_UNKNOWN_VALUE;
                drive->uEnduranceUsed = SAS_UNKNOWN_VALUE;
                drive->bSsdDataInvalid = 1;
            }
            const uint32_t hours = drive->uPowerOnHours, used = drive->uEnduranceUsed;
            if (hours != 0 && used != 0 && hours != SAS_UNKNOWN_VALUE && used != SAS_UNKNOWN_VALUE) {
                // Hours left at the rate so far; none once the endurance is used up.
                const float left = static_cast<float>(hours / (used / 10000.0) - hours);
                drive->uRemainingHours = left > 0 ? static_cast<uint32_t>(left) : 0;
            } else {
                drive->uRemainingHours = SAS_UNKNOWN_VALUE;
            }
            UpdateSSDWearStatus(drive);
            return 0;
        }
        rc = log;
    }
    SasClearWear(drive);
    return rc;
}

int UpdatePhyDrvData(SasHba* hba, SasPhyDrv* drive, CsmiPhyEntity* entry) {
    drive->bStatus = SAS_DRIVE_STATUS_OK;
    // Another device now sits in this record, or it held only RAID data.
    if (std::memcmp(entry->attached.abSasAddress, drive->abSasAddress, 8) != 0 || drive->bConfigOnly) {
        std::memset(drive->szSerialNumber, 0, sizeof drive->szSerialNumber);
        drive->uCapacityMB = 0;
        drive->bSpeed = SAS_SPEED_UNKNOWN;
    }
    std::memcpy(drive->abSasAddress, entry->attached.abSasAddress, 8);
    HexArrayToString(drive->szSasAddress, drive->abSasAddress, 8);
    drive->bPhyId = entry->identify.bPhyIdentifier;
    drive->bConfigRole = SAS_ROLE_UNASSIGNED;
    drive->bPlacement = SAS_PLACEMENT_OTHER;
    drive->bHotPlug = SAS_HOTPLUG_NO;
    std::memcpy(drive->szHbaSlotText, hba->szSlotText, sizeof drive->szHbaSlotText);
    const uint8_t protocols = entry->attached.bTargetPortProtocol;
    drive->bType = protocols == CSMI_PROTOCOL_SATA  ? SAS_DRIVE_TYPE_SATA
                   : protocols == CSMI_PROTOCOL_SSP ? SAS_DRIVE_TYPE_SAS
                                                    : SAS_DRIVE_TYPE_OTHER;

    if (drive->szSerialNumber[0] == 0 || isSata(drive))
        CsmiGetSerialNumber(hba, entry, drive->szSerialNumber, sizeof drive->szSerialNumber);
    if (drive->uCapacityMB == 0 || isSata(drive)) CsmiGetCapacity(hba, drive);
    if (drive->bSpeed == SAS_SPEED_UNKNOWN) {
        if (isSata(drive))
            drive->bSpeed = SAS_SPEED_OTHER;
        else
            CsmiGetDriveSpeed(hba, drive);
    }
    if (!(hba->uSettings & SAS_SETTING_SKIP_SMART)) GetCsmiSmartStatus(hba, drive);
    UpdateHBAPollCycles(hba, drive);
    if (!isSata(drive) && !(hba->uSettings & SAS_SETTING_SKIP_REALLOCS) && drive->uQueryCountdown == 0)
        CsmiGetUsedReallocs(hba, drive);
    GetDriveName(hba, drive);
    if (SasIsFirstGeneration(hba->bModel) || SasIsSecondGeneration(hba->bModel)) {
        drive->bHotPlug = SAS_HOTPLUG_YES;
        drive->bPlacement = IsInternalPort(hba->bModel, entry->identify.bPhyIdentifier)
                                ? SAS_PLACEMENT_INTERNAL
                                : SAS_PLACEMENT_EXTERNAL;
    }
    CsmiUpdateSSDData(hba, drive);
    if (drive->bInEnclosure == 0) CsmiGetDirectAttachedKelvoCarrierAuthStatus(hba, drive);
    if (drive->szModel[0] == 0)
        drive->bStatus = SAS_DRIVE_STATUS_OFFLINE;
    else if (drive->uCapacityMB == 0)
        drive->bStatus = SAS_DRIVE_STATUS_FAILED;
    FinishPhyDrvStatus(drive);
    SetPhyDrvCondition(drive);
    return 0;
}
