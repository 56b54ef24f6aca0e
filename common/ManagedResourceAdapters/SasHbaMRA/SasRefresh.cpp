// The entry points: building the HBA list and refreshing every HBA.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "SasHbaMRA.h"
#include "VRKPhysloc.h"

namespace {

// "%u.%u.%u.%u" of four revisions, cut to the field.
void formatRevision(char* field, std::size_t width, unsigned a, unsigned b, unsigned c, unsigned d) {
    // Four revisions of 16 bits need at most 23 characters ("65535.65535.65535.65535"), so they
    // fit here whole and only the copy into the field cuts them: a 17-byte field keeps the first
    // 16 characters, the 25-byte driver field keeps them all.
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", a, b, c, d);
    std::snprintf(field, width, "%.*s", static_cast<int>(width - 1), text);
}

}  // namespace

// The two reserved bytes mark a first call; once bReserved9 is 9 a later call goes straight to
// rebuilding the list. pHbaList must already be null or a valid list, because the rebuild takes
// its HBAs from it.
int CreateSasLists(SasData* root) {
    if (root->bReserved9 == 0 && root->bReserved10 == 0) {
        root->bReserved9 = 9;
        root->bReserved10 = 0;
        root->bReserved11 = 0;
    }
    return CreateSasHbaList(root);
}

// Builds a new list by moving records out of the old one, so an HBA that is still there keeps its
// address and its drives. With 0, 1, 2 in the old list and 0, 2, 3 enumerated, 0 and 2 move over,
// 3 is allocated and 1 stays behind to be freed.
int CreateSasHbaList(SasData* root) {
    const int hosts = GetSasHostCount();
    // Every list is built from an enumeration of its own.
    SasResetEnumeration();
    SasHba* list = nullptr;
    SasHandle* handle = nullptr;
    int index = 0;
    int status = SasGetNextHba(nullptr, &handle, &index, hosts);
    while (handle) {
        // The head goes through a local because no pointer to a member of the packed root may be
        // taken; it is written back since the removed HBA may have been the first.
        SasHba* head = root->pHbaList;
        SasHba* hba = RemoveHbaByIndex(&head, static_cast<uint32_t>(index));
        root->pHbaList = head;
        if (hba) {
            // Found before: it keeps its own handle and everything it holds.
            CloseSasHandle(handle);
        } else {
            void* block = nullptr;
            if (SasGetMemory(sizeof(SasHba), &block) != 0) {
                CloseSasHandle(handle);
                // Running out of memory ends the enumeration, but the HBAs gathered so far still
                // become the root's list.
                status = -1;
                break;
            }
            hba = static_cast<SasHba*>(block);
            hba->pHandle = handle;
            hba->uHbaIndex = static_cast<uint32_t>(index);
        }
        // Kept and new HBAs alike take the settings here, so a change in the root reaches them at
        // the next list build, not at a refresh.
        hba->uSettings = root->uSettings;
        list = InsertHba(list, hba);
        status = SasGetNextHba(handle, &handle, &index, hosts);
    }
    // Must come before the assignment below: at this point the root holds only the HBAs that were
    // not found again.
    FreeSasList(root);
    root->pHbaList = list;
    return status;
}

int UpdateSasData(SasData* root) {
    // Every service of the location helper for the refresh, when asked for.
    std::optional<VRK::PhyslocGuard> physloc;
    if (root->bUsePhysloc) physloc.emplace(VRK::VRKPhysloc::PHYSLOC_ALL);
    uint8_t worst = SAS_CONDITION_OTHER;
    for (SasHba* hba = root->pHbaList; hba; hba = hba->pNext) {
        UpdateSasHbaData(hba);
        worst = std::max(worst, hba->bCondition);
        // Copied before the root's flag is set below, so the first refresh leaves 0 in the HBAs
        // and the second leaves 1.
        hba->bRefreshedOnce = root->bRefreshedOnce;
        hba->uPollInterval = root->uPollInterval;
    }
    root->bRefreshedOnce = 1;
    root->bWorstCondition = worst;
    return 0;
}

// Returns the resulting condition, not an error code. The conditions rank by number, so the worst
// is the maximum: a controller at 2, a logical drive at 3 and a failed spare, capped from 4 to 3,
// give 3.
int UpdateSasHbaData(SasHba* hba) {
    hba->bCondition = SAS_CONDITION_OTHER;
    UpdateHba(hba);
    ProcessPhyInfo(hba);
    CreateSasLogDrvList(hba);
    // Read only after the three steps, so that a condition they leave in the HBA counts too.
    uint8_t c = hba->bCondition;
    for (const SasLogDrv* ld = hba->pLogDrvList; ld; ld = ld->pNext) c = std::max(c, ld->bCondition);
    // A member counts through its logical drive, unless it is degraded.
    for (const SasPhyDrv* d = hba->pPhyDrvList; d; d = d->pNext) {
        if (d->bConfigRole == SAS_ROLE_UNASSIGNED || d->bCondition == SAS_CONDITION_DEGRADED)
            c = std::max(c, d->bCondition);
        else if (d->bConfigRole == SAS_ROLE_SPARE)
            c = std::max(c, std::min<uint8_t>(d->bCondition, SAS_CONDITION_DEGRADED));
    }
    for (const SasTapeDrv* t = hba->pTapeDrvList; t; t = t->pNext) c = std::max(c, t->bCondition);
    for (const SasBox* b = hba->pBoxList; b; b = b->pNext) c = std::max(c, b->bCondition);
    c = std::max(c, hba->bControllerCondition);
    hba->bCondition = c;
    return c;
}

int GetHBASlot(SasHba* hba) {
    hba->bSlotNumber =
        static_cast<uint8_t>(GetPciSlotNumber(0, hba->bPciBus, hba->bPciDevice, hba->bPciFunction));
    return hba->bSlotNumber;
}

// The statuses start at "other", so a failed query does not leave an old "ok" standing, while the
// identity texts keep their last values. The result is that of the last query made.
int UpdateHba(SasHba* hba) {
    hba->bControllerCondition = SAS_CONDITION_OTHER;
    hba->bStatus = SAS_HBA_STATUS_OTHER;
    CsmiControllerConfigBuffer config{};
    int rc = CsmiSasGetControllerConfig(hba->pHandle, &config);
    if (rc == 0) {
        hba->bPciBus = config.bBusNumber;
        hba->bPciDevice = config.bDeviceNumber;
        hba->bPciFunction = config.bFunctionNumber;
        hba->usPciSegment = 0;
        hba->bModel = SasModelFromBoardId(config.uBoardId);
        formatRevision(hba->szFirmwareVersion, sizeof hba->szFirmwareVersion, config.usMajorRevision,
                       config.usMinorRevision, config.usBuildRevision, config.usReleaseRevision);
        formatRevision(hba->szBiosVersion, sizeof hba->szBiosVersion, config.usBiosMajorRevision,
                       config.usBiosMinorRevision, config.usBiosBuildRevision, config.usBiosReleaseRevision);
        std::snprintf(hba->szSerialNumber, sizeof hba->szSerialNumber, "%.*s",
                      static_cast<int>(sizeof config.szSerialNumber - 1), config.szSerialNumber);
        // A serial of only blanks is no serial: every reader (keys, alerts)
        // then treats the adapter as one that reports none.
        ClearBlankText(hba->szSerialNumber, sizeof hba->szSerialNumber);
        // Needs the PCI address stored above; for another bus type bSlotNumber keeps its value.
        if (config.bIoBusType == CSMI_BUS_TYPE_PCI) GetHBASlot(hba);

        CsmiControllerStatusBuffer status{};
        rc = CsmiSasGetControllerStatus(hba->pHandle, &status);
        if (rc == 0)
            hba->bStatus = status.uStatus == CSMI_CNTLR_STATUS_GOOD     ? SAS_HBA_STATUS_OK
                           : status.uStatus == CSMI_CNTLR_STATUS_FAILED ? SAS_HBA_STATUS_FAILED
                                                                        : SAS_HBA_STATUS_OTHER;
        CsmiDriverInfoBuffer driver{};
        rc = CsmiSasGetDriverInfo(hba->pHandle, &driver);
        if (rc == 0) {
            std::snprintf(hba->szDriverName, sizeof hba->szDriverName, "%.*s",
                          static_cast<int>(sizeof driver.szName - 1), driver.szName);
            hba->usDriverMajor = driver.usMajorRevision;
            hba->usDriverMinor = driver.usMinorRevision;
            hba->usDriverBuild = driver.usBuildRevision;
            hba->usDriverRelease = driver.usReleaseRevision;
            formatRevision(hba->szDriverVersion, sizeof hba->szDriverVersion, driver.usMajorRevision,
                           driver.usMinorRevision, driver.usBuildRevision, driver.usReleaseRevision);
        }
    }
    if (hba->bSlotNumber == 255)
        hba->szSlotText[0] = 0;
    else
        std::snprintf(hba->szSlotText, sizeof hba->szSlotText, "Slot %d", hba->bSlotNumber);
    // Status and condition agree on 1 and 2, but a failed controller, status 3, comes out as
    // condition 3, degraded.
    hba->bControllerCondition = std::max(hba->bControllerCondition, hba->bStatus);
    // These four run even when the controller did not answer.
    ClearExpanderStatus(hba);
    ClearBoxExplored(hba);
    ClearPhyDrvStatus(hba);
    SetTapeDrivesOffline(hba);
    return rc;
}
