// Discovery of what hangs on an HBA: its phys, the expanders behind them
// (SMP report general and discover), and the end devices found on the way:
// disk drives, tape drives and storage boxes.
#include <strings.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "SasHbaMRA.h"

namespace {

// Expanders one HBA may hold: a device that keeps inventing addresses
// cannot make discovery run for ever.
constexpr unsigned kMaxExpanders = 255;

unsigned countExpanders(const SasHba* hba) {
    unsigned n = 0;
    for (const SasExpander* e = hba->pExpanderList; e; e = e->pNext) ++n;
    return n;
}

// An SMP request to an expander: frame type 40h, the function, and the
// phy in request byte 9 (discover).
int smpRequest(SasHba* hba, const SasExpander* expander, uint8_t function, uint32_t requestLength, int phy,
               CsmiSmpPassThruBuffer* b) {
    b->bPhyIdentifier = expander->bPhyId;
    b->bPortIdentifier = expander->bPortId;
    b->bConnectionRate = 0;
    std::memcpy(b->abDestinationSasAddress, expander->abSasAddress, 8);
    b->uRequestLength = requestLength;
    b->abRequest[0] = 0x40;
    b->abRequest[1] = function;
    if (phy >= 0) b->abRequest[9] = static_cast<uint8_t>(phy);
    return CsmiSasSmpPassThru(hba->pHandle, b);
}

SasExpander* newExpander(SasHba* hba, SasPosition position, const uint8_t* sasAddress) {
    if (countExpanders(hba) >= kMaxExpanders) return nullptr;
    void* block = nullptr;
    if (SasGetMemory(sizeof(SasExpander), &block) != 0) return nullptr;
    auto* e = static_cast<SasExpander*>(block);
    std::memcpy(e->abSasAddress, sasAddress, 8);
    e->position = position;
    e->uExpNumber = ++hba->uDeviceCounter;
    return e;
}

}  // namespace

int ProcessPhyInfo(SasHba* hba) {
    void* block = nullptr;
    if (SasGetMemory(sizeof(CsmiPhyInfoBuffer), &block) != 0) return -1;
    auto* info = static_cast<CsmiPhyInfoBuffer*>(block);
    int rc = CsmiSasGetPhyInfo(hba->pHandle, info);
    if (rc == 0) {
        int countdown = info->bNumberOfPhys;
        for (int i = 0; i < CSMI_MAX_PHYS && countdown > 0; ++i) {
            CsmiPhyEntity entry = info->phy[i];
            if (entry.identify.bDeviceType == 0) continue;
            entry.bPortIdentifier = 0xFF;  // address by phy
            ProcessPhyDevice(hba, &entry, SasPosition{0, entry.identify.bPhyIdentifier}, 0);
            --countdown;
        }
        rc = ProcessExpanders(hba);
    }
    SasFreeMemory(block);
    return rc;
}

int ProcessPhyDevice(SasHba* hba, CsmiPhyEntity* entry, SasPosition position, int viaExpander) {
    SasPhyDrv* drive = FindPhyDrvByPosition(hba->pPhyDrvList, position);
    const uint8_t type = entry->attached.bDeviceType;
    if (type == CSMI_END_DEVICE) {
        uint8_t inquiry[SAS_INQUIRY_BYTES];
        const int rc = CsmiGetIdentifyInfo(hba, entry, inquiry);
        if (rc != 0) {
            if (drive) TestAndRemoveDrive(hba, drive);
            return rc;
        }
        switch (inquiry[0] & 0x1F) {
            case 0x00:
                return ProcessDiskDriveInfo(drive, hba, entry, position, inquiry, viaExpander);
            case 0x01:
                if (hba->uSettings & SAS_SETTING_SKIP_TAPES) return 0;
                return ProcessTapeDriveInfo(hba, entry, position, inquiry);
            case 0x0D:
                if (strncasecmp(reinterpret_cast<const char*>(inquiry + 8), "QZ", 2) != 0) return 0;
                return ProcessBox(hba, entry, position);
            default:
                return 0;
        }
    }
    if (type == CSMI_EDGE_EXPANDER_DEVICE || type == CSMI_FANOUT_EXPANDER_DEVICE) {
        if (FindExpanderBySasAddress(hba->pExpanderList, entry->attached.abSasAddress)) return 0;
        SasExpander* e = newExpander(hba, position, entry->attached.abSasAddress);
        if (!e) return -1;
        e->bPhyId = entry->identify.bPhyIdentifier;
        e->bPortId = SasIsSecondGeneration(hba->bModel) ? entry->bPortIdentifier : 0;
        e->bLinkRate = entry->bNegotiatedLinkRate;
        e->bTargetProtocols = entry->attached.bTargetPortProtocol;
        hba->pExpanderList = InsertExpander(hba->pExpanderList, e);
        return 0;
    }
    if (drive) TestAndRemoveDrive(hba, drive);
    return 0;
}

int ProcessExpanders(SasHba* hba) {
    int rc = 0;
    for (;;) {
        SasExpander* e = hba->pExpanderList;
        while (e && e->bExplored) e = e->pNext;
        if (!e) break;
        e->bExplored = 1;
        if (!(e->bTargetProtocols & CSMI_PROTOCOL_SMP)) continue;
        if (CsmiSmpReportGeneral(hba, e) != 0) continue;
        for (int phy = 0; phy < e->bPhyCount; ++phy) rc = CsmiSmpDiscover(hba, e, phy);
    }
    return rc;
}

int CsmiSmpReportGeneral(SasHba* hba, SasExpander* expander) {
    void* block = nullptr;
    if (SasGetMemory(sizeof(CsmiSmpPassThruBuffer), &block) != 0) return -1;
    auto* b = static_cast<CsmiSmpPassThruBuffer*>(block);
    int rc = smpRequest(hba, expander, 0x00, 4, -1, b);
    if (rc == 0) {
        if (b->uResponseBytes == 0)
            rc = -1;
        else
            expander->bPhyCount = b->abResponse[9];
    }
    SasFreeMemory(block);
    return rc;
}

int CsmiSmpDiscover(SasHba* hba, SasExpander* expander, int phy) {
    const SasPosition position{expander->uExpNumber, static_cast<uint32_t>(phy)};
    void* block = nullptr;
    if (SasGetMemory(sizeof(CsmiSmpPassThruBuffer), &block) != 0) return -1;
    auto* b = static_cast<CsmiSmpPassThruBuffer*>(block);
    const int rc = smpRequest(hba, expander, 0x10, 12, phy, b);
    const uint8_t* r = b->abResponse;
    if (rc == 0 && std::memcmp(r + 24, expander->abSasAddress, 8) != 0) {
        const unsigned type = (r[12] >> 4) & 0x07;
        const uint8_t protocols = r[15] & 0x0F;
        if (type == 2 || type == 3) {
            if (!FindExpanderBySasAddress(hba->pExpanderList, r + 24)) {
                if (SasExpander* e = newExpander(hba, position, r + 24)) {
                    e->bPhyId = expander->bPhyId;
                    e->bPortId = expander->bPortId;
                    e->bLinkRate = 0;
                    e->bTargetProtocols = protocols;
                    e->bDepth = expander->bDepth;
                    hba->pExpanderList = InsertExpander(hba->pExpanderList, e);
                }
            }
        } else if (type == 1) {
            CsmiPhyEntity entry{};
            std::memcpy(entry.identify.abSasAddress, r + 16, 8);
            std::memcpy(entry.attached.abSasAddress, r + 24, 8);
            entry.identify.bPhyIdentifier = expander->bPhyId;
            entry.bPortIdentifier = expander->bPortId;
            entry.bNegotiatedLinkRate = 0;
            entry.attached.bDeviceType = CSMI_END_DEVICE;
            entry.attached.bTargetPortProtocol = protocols;
            if (r[43] & 0x80) {  // a virtual phy: the enclosure's own device
                ProcessBox(hba, &entry, position);
            } else {
                SasPhyDrv* drive = FindPhyDrvBySasAddress(hba->pPhyDrvList, entry.attached.abSasAddress);
                if ((!drive || !drive->bPresent) && (protocols & (CSMI_PROTOCOL_SSP | CSMI_PROTOCOL_SATA))) {
                    if (drive) drive->position = position;
                    ProcessPhyDevice(hba, &entry, position, 1);
                }
            }
        }
    }
    SasFreeMemory(block);
    return rc;
}

int ProcessDiskDriveInfo(SasPhyDrv* drive, SasHba* hba, CsmiPhyEntity* entry, SasPosition position,
                         const uint8_t* inquiry, int viaExpander) {
    if (!drive) {
        // A drive that moved is found by its address or serial number.
        char serial[41] = {};
        if (CsmiGetSerialNumber(hba, entry, serial, sizeof serial) == 0) {
            drive = FindPhyDrvByName(hba->pPhyDrvList, entry->attached.abSasAddress, serial,
                                     static_cast<int>(std::strlen(serial)));
            if (drive) drive->position = position;
        }
    }
    if (!drive) {
        void* block = nullptr;
        if (SasGetMemory(sizeof(SasPhyDrv), &block) != 0) return -1;
        drive = static_cast<SasPhyDrv*>(block);
        drive->uHbaIndex = hba->uHbaIndex;
        drive->position = position;
        drive->uDrvNumber = ++hba->uDeviceCounter;
        drive->bInEnclosure = viaExpander == 1 ? 1 : 0;
        drive->uQueryCountdown = 1;
        hba->pPhyDrvList = InsertPhyDrv(hba->pPhyDrvList, drive);
    }
    ProcessPhyDrvIdentifyInfo(drive, inquiry);
    UpdatePhyDrvData(hba, drive, entry);
    drive->bConfigOnly = 0;
    drive->bPresent = 1;
    return 0;
}

int ProcessTapeDriveInfo(SasHba* hba, CsmiPhyEntity* entry, SasPosition position, const uint8_t* inquiry) {
    const uint32_t number = position.uSlot + 1;
    SasTapeDrv* tape = FindTapeDrvByIndex(hba->pTapeDrvList, number);
    const bool created = !tape;
    if (created) {
        void* block = nullptr;
        if (SasGetMemory(sizeof(SasTapeDrv), &block) != 0) return -1;
        tape = static_cast<SasTapeDrv*>(block);
        tape->uHbaIndex = hba->uHbaIndex;
        tape->uTapeNumber = number;
        std::memcpy(tape->szHbaSlotText, hba->szSlotText, sizeof tape->szHbaSlotText);
        std::snprintf(tape->szLocation, sizeof tape->szLocation, "Device %" PRIu32, number);
        HexArrayToString(tape->szSasAddress, entry->attached.abSasAddress, 8);
    }
    uint8_t identity[SAS_INQUIRY_BYTES];
    std::memcpy(identity, inquiry, sizeof identity);
    if ((inquiry[41] & 0x0F) == 0x0C) {
        uint8_t page[SAS_INQUIRY_BYTES] = {};
        if (CsmiGetTavrixInquiry(hba, entry, page) == 0) {
            char vendor[9] = {};
            std::memcpy(vendor, page + 8, 8);
            RemoveTrailingBlanks(vendor);
            if (strcasecmp(vendor, gszVendorTavrix) == 0 || strcasecmp(vendor, gszVendorQz) == 0)
                std::memcpy(identity, page, sizeof identity);
        }
    }
    char vendor[9] = {}, product[17] = {};
    std::memcpy(vendor, identity + 8, 8);
    std::memcpy(product, identity + 16, 16);
    RemoveTrailingBlanks(vendor);
    RemoveTrailingBlanks(product);
    std::snprintf(tape->szModel, sizeof tape->szModel, "%s %s", vendor, product);
    std::memset(tape->szRevision, 0, sizeof tape->szRevision);
    std::memcpy(tape->szRevision, identity + 32, 4);
    if (tape->szSerialNumber[0] == 0)
        CsmiGetSerialNumber(hba, entry, tape->szSerialNumber, sizeof tape->szSerialNumber);
    if (created) hba->pTapeDrvList = InsertTapeDrv(hba->pTapeDrvList, tape);
    tape->bStatus = 2;
    tape->bCondition = SAS_CONDITION_OK;
    tape->bPresent = 1;
    return 0;
}

// ---- boxes ------------------------------------------------------------------------------------

void DefaultBox(SasHba* hba, SasBox* box) {
    box->bFanStatus = 4;
    box->bCondition = SAS_CONDITION_OTHER;
    box->bTempStatus = 5;
    box->bPowerStatus = 5;
    box->bBayCount = 1;
    box->bBoxLocation = 1;
    box->bDuplexLocation = 1;
    box->bBackplaneSpeed = 1;
    box->bFanCondition = 1;
    box->bTempCondition = 1;
    box->bPowerCondition = 1;
    box->bPresence = SAS_BOX_PRESENT;
    box->bKind = SAS_BOX_KIND_SES;
    box->bMarked = 0;
    box->bConstant16 = 1;
    box->bConstant54 = 1;
    box->bConstant56 = 1;
    box->bConstant60 = 0;
    box->bConstant85 = 2;
    box->bConstant87 = 2;
    box->bConstant89 = 2;
    box->bConstant225 = 3;
    std::memcpy(box->szHbaSlotText, hba->szSlotText, sizeof box->szHbaSlotText);
}

SasBox* NewBox(SasHba* hba, CsmiPhyEntity* entry, SasPosition position) {
    void* block = nullptr;
    if (SasGetMemory(sizeof(SasBox), &block) != 0) return nullptr;
    auto* box = static_cast<SasBox*>(block);
    DefaultBox(hba, box);
    box->uHbaIndex = hba->uHbaIndex;
    box->bBoxIndex = static_cast<uint8_t>(++hba->uBoxCounter);
    box->position = position;
    std::memcpy(box->abSasAddress, entry->attached.abSasAddress, 8);
    HexArrayToString(box->szSasAddress, box->abSasAddress, 8);

    char prefix[32];
    const uint8_t phy = entry->identify.bPhyIdentifier;
    if (SasIsFirstGeneration(hba->bModel)) {
        char port[sizeof box->szPort] = {};
        std::memcpy(port, GetPortId(hba->bModel, phy), 3);
        std::memcpy(box->szPort, port, sizeof port);
        std::snprintf(prefix, sizeof prefix, "Port %.4s", box->szPort);
    } else if (SasIsSecondGeneration(hba->bModel) && CsmiGetPortId(hba, phy, box->szPort) == 0) {
        std::snprintf(prefix, sizeof prefix, "Port %.4s", box->szPort);
    } else {
        std::memset(box->szPort, 0, sizeof box->szPort);
        std::snprintf(prefix, sizeof prefix, "Index %d", box->bBoxIndex);
    }
    box->bBoxNumber = FindNextBoxNumber(hba->pBoxList, box->szPort);
    std::snprintf(box->szName, sizeof box->szName, "%s Box %u", prefix,
                  static_cast<unsigned>(box->bBoxNumber));
    CsmiGetSerialNumber(hba, entry, box->szSerialNumber, sizeof box->szSerialNumber);
    hba->pBoxList = InsertBox(hba->pBoxList, box);
    return box;
}

int CsmiGetPortId(SasHba* hba, int index, char* out) {
    if (index < 0 || index >= CSMI_MAX_CONNECTORS) return -1;
    void* block = nullptr;
    if (SasGetMemory(sizeof(CsmiConnectorInfoBuffer), &block) != 0) return -1;
    auto* b = static_cast<CsmiConnectorInfoBuffer*>(block);
    const int rc = CsmiSasGetConnectorInfo(hba->pHandle, b);
    if (rc == 0) {
        // The first four bytes of the name, blanks at the end cut (fixed width).
        char name[5] = {};
        std::memcpy(name, b->reference[index].abConnector, 4);
        RemoveTrailingBlanks(name);
        std::memcpy(out, name, 4);
    }
    SasFreeMemory(block);
    return rc;
}
