// Storage boxes: the enclosure device's identity and its SCSI enclosure
// services pages (configuration 01h, enclosure status 02h, additional
// element status 0Ah).  Every walk of a page stays inside the page and the
// 256-entry slot table, whatever the counts and lengths the device claims.
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "SasHbaMRA.h"

namespace {

constexpr int kSesPageBytes = 2048;

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// The product names of the maker's external SAS array boxes, each with the
// number of characters compared.
struct ArrayBoxName {
    const char* name;
    std::size_t compared;
};
constexpr ArrayBoxName kArrayBoxes[] = {
    {"TBM-A2000", 9}, {"TBM-A2100", 9}, {"TBM-B4000", 9}, {"TBM-X8000-SA", 12}, {"TBM-X9000-SA", 12},
};

// Lowest and highest level of one kind of element.
struct Levels {
    uint8_t low = 5;
    uint8_t high = 1;
    void take(uint8_t level) {
        low = std::min(low, level);
        high = std::max(high, level);
    }
};

// Levels by element status code 1-7.
constexpr uint8_t kPowerLevel[8] = {0, 2, 5, 4, 5, 3, 1, 1};
constexpr uint8_t kCoolingLevel[8] = {0, 3, 5, 4, 5, 5, 2, 2};
constexpr uint8_t kTemperatureLevel[8] = {0, 3, 5, 4, 5, 2, 2, 2};

uint8_t powerStatus(const Levels& l) {
    switch (l.high) {
        case 5:
            return l.low == 5 ? 4 : 3;
        case 4:
            return 3;
        case 3:
            return 5;
        case 2:
            return 2;
        default:
            return l.low < 5 ? 1 : 5;
    }
}

uint8_t fanStatus(const Levels& l) {
    switch (l.high) {
        case 5:
            return l.low == 5 ? 3 : 5;
        case 4:
            return 5;
        case 3:
            return 2;
        case 2:
            return 1;
        default:
            return 4;
    }
}

uint8_t temperatureStatus(const Levels& l) {
    switch (l.high) {
        case 5:
            return l.low == 5 ? 4 : 3;
        case 4:
            return 3;
        case 3:
            return 2;
        case 2:
            return 1;
        default:
            return 5;
    }
}

// Power and temperature: 4 for status 4, 3 for 3, 1 for 1, else 2.
uint8_t statusCondition(uint8_t status) { return status == 4 ? 4 : status == 3 ? 3 : status == 1 ? 1 : 2; }

uint8_t fanCondition(uint8_t status) { return status == 3 ? 4 : status == 5 ? 3 : status == 1 ? 1 : 2; }

void copyText(char* field, std::size_t width, const uint8_t* from, std::size_t length) {
    const std::size_t n = std::min(width - 1, length);
    std::memcpy(field, from, n);
    field[n] = 0;
}

struct SesWalk {
    SasHba* hba;
    CsmiPhyEntity* boxEntry;
    SasBox* box;
    int result;
};

void visitSlot(void* context, unsigned k, unsigned slot, const uint8_t* phy) {
    SesWalk& w = *static_cast<SesWalk*>(context);
    const SasPosition position{SAS_PARENT_BOX_SLOT | w.box->bBoxIndex, slot};
    CsmiPhyEntity entry{};
    entry.identify.bPhyIdentifier = w.boxEntry->identify.bPhyIdentifier;
    entry.bPortIdentifier = w.boxEntry->bPortIdentifier;
    entry.bNegotiatedLinkRate = 0;
    entry.attached.bDeviceType = phy[0] & 0x70;
    entry.attached.bTargetPortProtocol = phy[3];
    std::memcpy(entry.attached.abSasAddress, phy + 12, 8);
    SasPhyDrv* drive = FindPhyDrvBySasAddress(w.hba->pPhyDrvList, entry.attached.abSasAddress);
    if (drive) {
        drive->position = position;
        if (!w.box->bCarrierAuthCapable) {
            drive->bCarrierAuthStatus = SAS_CARRIER_NO_AUTHENTICATION;
        } else {
            const uint8_t code = k < SAS_BOX_SLOTS ? w.box->abSlotStatus[k] : 0;
            drive->bCarrierAuthStatus = code == 2 || code == 3 ? SAS_CARRIER_AUTH_FAILED
                                        : code == 1            ? SAS_CARRIER_AUTHENTICATED
                                                               : SAS_CARRIER_UNKNOWN;
        }
        if (drive->bCarrierAuthStatus == SAS_CARRIER_AUTH_FAILED ||
            drive->bCarrierAuthStatus == SAS_CARRIER_AUTHENTICATED) {
            drive->bBay = static_cast<uint8_t>(slot);
            w.result = CsmiGetExpndrAttchdKelvoCarrierData(w.hba, drive, w.boxEntry);
        }
    }
    if (!drive || !drive->bPresent) w.result = ProcessPhyDevice(w.hba, &entry, position, 1);
}

}  // namespace

int CheckTBMSupported(const char* product) {
    for (const ArrayBoxName& b : kArrayBoxes)
        if (std::strncmp(product, b.name, b.compared) == 0) return 1;
    return 0;
}

void UpdateBoxModelRev(SasBox* box, const char* vendor, const char* product, const char* revision) {
    if (vendor[0] == 0) return;
    copyText(box->szVendorId, sizeof box->szVendorId, reinterpret_cast<const uint8_t*>(vendor), 8);
    copyText(box->szProductId, sizeof box->szProductId, reinterpret_cast<const uint8_t*>(product), 16);
    copyText(box->szRevision, sizeof box->szRevision, reinterpret_cast<const uint8_t*>(revision), 4);
}

void SasApplySesStatus(SasBox* box, const uint8_t* page1, size_t length1, const uint8_t* page2,
                       size_t length2) {
    Levels power, cooling, temperature;
    if (page2 && length1 >= 12 && length2 >= 8) {
        const std::size_t types = page1[10];
        std::size_t header = 12 + static_cast<std::size_t>(page1[11]);
        std::size_t element = 8;
        bool pageEnd = false;
        for (std::size_t t = 0; t < types && header + 4 <= length1 && !pageEnd; ++t, header += 4) {
            const uint8_t type = page1[header];
            const unsigned possible = page1[header + 1];
            if (type == 0x17) box->bBayCount = static_cast<uint8_t>(possible);
            // The overall element, then one per possible element.
            for (unsigned j = 0; j <= possible; ++j, element += 4) {
                if (element + 4 > length2) {
                    pageEnd = true;
                    break;
                }
                const uint8_t code = page2[element] & 0x0F;
                if (code == 0 || code >= 8) continue;
                switch (type) {
                    case 0x02:
                        power.take(kPowerLevel[code]);
                        break;
                    case 0x03:
                        cooling.take(kCoolingLevel[code]);
                        break;
                    case 0x04:
                        temperature.take(kTemperatureLevel[code]);
                        break;
                    case 0x17:
                        if (j < SAS_BOX_SLOTS) box->abSlotStatus[j] = code;
                        break;
                    default:
                        break;
                }
            }
        }
    }
    box->bPowerStatus = powerStatus(power);
    box->bFanStatus = fanStatus(cooling);
    box->bTempStatus = temperatureStatus(temperature);
    box->bPowerCondition = statusCondition(box->bPowerStatus);
    box->bTempCondition = statusCondition(box->bTempStatus);
    box->bFanCondition = fanCondition(box->bFanStatus);
}

void SasWalkAdditionalStatus(const uint8_t* page, size_t length, SasSlotVisitor visit, void* context) {
    if (length < 8) return;
    // The page length counts the bytes after the 4-byte header.
    const std::size_t end = std::min<std::size_t>(
        {length, static_cast<std::size_t>(be16(page + 2)) + 4, static_cast<std::size_t>(kSesPageBytes)});
    unsigned k = 0;
    for (std::size_t at = 8; at + 2 <= end;) {
        const std::size_t size = static_cast<std::size_t>(page[at + 1]) + 2;
        const std::size_t descriptorEnd = std::min(end, at + size);
        const bool indexPresent = page[at] & 0x10;
        const std::size_t specific = at + (indexPresent ? 4 : 2);
        if (specific + 4 <= descriptorEnd && !(page[specific + 1] & 0xC0)) {
            ++k;  // a device slot
            const unsigned phys = page[specific];
            const unsigned slot = page[specific + 3] ? page[specific + 3] : k;
            const std::size_t first = specific + (indexPresent ? 4 : 2);
            for (unsigned i = 0; i < phys; ++i) {
                const std::size_t d = first + 28 * static_cast<std::size_t>(i);
                if (d + 28 > descriptorEnd) break;
                bool attached = false;
                for (int b = 4; b < 12; ++b) attached = attached || page[d + b];
                if (attached) visit(context, k, slot, page + d);
            }
        }
        at += size;
    }
}

int ProcessSes(SasHba* hba, CsmiPhyEntity* entry, SasBox* box) {
    uint8_t page1[kSesPageBytes] = {};
    int rc = SspReceiveDiagnosticResults(hba, entry, 0x01, page1, kSesPageBytes);
    if (rc != 0) return rc;
    uint8_t page2[kSesPageBytes] = {};
    rc = SspReceiveDiagnosticResults(hba, entry, 0x02, page2, kSesPageBytes);
    SasApplySesStatus(box, page1, kSesPageBytes, rc == 0 ? page2 : nullptr, kSesPageBytes);
    uint8_t page10[kSesPageBytes] = {};
    rc = SspReceiveDiagnosticResults(hba, entry, 0x0A, page10, kSesPageBytes);
    if (rc == 0) {
        SesWalk walk{hba, entry, box, rc};
        SasWalkAdditionalStatus(page10, kSesPageBytes, visitSlot, &walk);
        rc = walk.result;
    }
    return rc;
}

int ProcessBox(SasHba* hba, CsmiPhyEntity* entry, SasPosition position) {
    uint8_t inquiry[SAS_INQUIRY_BYTES];
    SasBox* box = FindBoxBySasAddress(hba->pBoxList, entry->attached.abSasAddress);
    int rc = 0;
    if (!box) {
        rc = CsmiGetIdentifyInfo(hba, entry, inquiry);
        const bool ses = rc == 0 && (inquiry[0] & 0x1F) == 0x0D;
        const bool arrayBox = ses && CheckTBMSupported(reinterpret_cast<const char*>(inquiry + 16));
        box = NewBox(hba, entry, position);
        if (!box) return -1;
        if (ses && (arrayBox || SasIsSecondGeneration(hba->bModel))) {
            if (hba->bRefreshedOnce == 1) box->bMarked = 1;
            box->bPresence = SAS_BOX_PRESENT_KEPT;
            if (arrayBox) {
                box->bKind = SAS_BOX_KIND_ARRAY;
                box->bBayCount = 255;
                box->bFanStatus = 1;
                box->bTempStatus = 1;
                box->bPowerStatus = 1;
                box->bCondition = SAS_CONDITION_OK;
                std::memset(box->szSerialNumber, 0, sizeof box->szSerialNumber);
            }
        }
    }
    rc = CsmiGetIdentifyInfo(hba, entry, inquiry);
    if (rc != 0 || (inquiry[0] & 0x1F) != 0x0D) {
        uint8_t info[SAS_SMP_MANUFACTURER_BYTES] = {};
        rc = CsmiSmpReportManufacturerInformation(hba, entry, info);
        // Frame bytes 12, 20 and 36: vendor, product, revision.
        if (rc == 0)
            UpdateBoxModelRev(box, reinterpret_cast<const char*>(info + 8),
                              reinterpret_cast<const char*>(info + 16),
                              reinterpret_cast<const char*>(info + 32));
        box->bBayCount = static_cast<uint8_t>(position.uSlot - 2);
    } else {
        UpdateBoxModelRev(box, reinterpret_cast<const char*>(inquiry + 8),
                          reinterpret_cast<const char*>(inquiry + 16),
                          reinterpret_cast<const char*>(inquiry + 32));
        RemoveTrailingBlanks(box->szVendorId);
        RemoveTrailingBlanks(box->szProductId);
        RemoveTrailingBlanks(box->szRevision);
        if (box->bKind == SAS_BOX_KIND_ARRAY) {
            uint8_t page[60] = {};
            rc = CsmiGetTBMInquiry(hba, entry, page);
            if (rc == 0) {
                copyText(box->szMgmtAddress1, sizeof box->szMgmtAddress1, page + 8, sizeof page - 8);
                copyText(box->szMgmtAddress2, sizeof box->szMgmtAddress2, page + 36, sizeof page - 36);
            }
            HexArrayToString(box->szInitiatorSasAddress, entry->identify.abSasAddress, 8);
            HexArrayToString(box->szTargetSasAddress, entry->attached.abSasAddress, 8);
        } else {
            box->bCarrierAuthCapable = inquiry[54] & 0x04 ? 1 : 0;
            rc = ProcessSes(hba, entry, box);
        }
    }
    if (box->bKind != SAS_BOX_KIND_ARRAY) {
        const uint8_t fans = box->bFanCondition ? box->bFanCondition : 1;
        box->bCondition = std::max({fans, box->bTempCondition, box->bPowerCondition});
    }
    box->bSeen = 1;
    return rc;
}
