// The list helpers: the only code that links, unlinks and frees nodes, and
// the process-wide box table.
#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "SasHbaMRA.h"

SasBox* gSasBoxTable[SAS_BOX_TABLE_SIZE] = {};
uint8_t gSasBoxCount = 0;

namespace {

// Puts the node before the first node whose key is greater than or equal
// to its own; returns the new head.
template <typename Node, typename Key>
Node* insertSorted(Node* head, Node* node, Key key) {
    Node** at = &head;
    while (*at && key(*at) < key(node)) at = &(*at)->pNext;
    node->pNext = *at;
    *at = node;
    return head;
}

// Unlinks the node; returns it with pNext cleared, or null when it is not
// in the list.
template <typename Node>
Node* unlink(Node** head, Node* node) {
    for (Node** at = head; *at; at = &(*at)->pNext)
        if (*at == node) {
            *at = node->pNext;
            node->pNext = nullptr;
            return node;
        }
    return nullptr;
}

template <typename Node, typename Match>
Node* findFirst(Node* head, Match match) {
    for (Node* n = head; n; n = n->pNext)
        if (match(n)) return n;
    return nullptr;
}

template <typename Node>
void freeAll(Node* head) {
    while (head) {
        Node* next = head->pNext;
        SasFreeMemory(head);
        head = next;
    }
}

bool samePosition(SasPosition a, SasPosition b) { return a.uParent == b.uParent && a.uSlot == b.uSlot; }

bool hasNonzeroByte(const uint8_t* bytes, int n) {
    for (int i = 0; i < n; ++i)
        if (bytes[i]) return true;
    return false;
}

// The box's key in the box table.
uint64_t tableKey(const SasBox* box) { return static_cast<uint64_t>(box->uHbaIndex) << 8 | box->bBoxIndex; }

void freeTapeList(SasTapeDrv* head) { freeAll(head); }

}  // namespace

// ---- HBAs ----------------------------------------------------------------------------------

SasHba* InsertHba(SasHba* head, SasHba* hba) {
    return insertSorted(head, hba, [](const SasHba* n) { return n->uHbaIndex; });
}

SasHba* RemoveHbaByIndex(SasHba** head, uint32_t index) {
    SasHba* found = findFirst(*head, [index](const SasHba* n) { return n->uHbaIndex == index; });
    return found ? unlink(head, found) : nullptr;
}

SasHba* RemoveHbaBySlot(SasHba** head, uint8_t slot) {
    SasHba* found = findFirst(*head, [slot](const SasHba* n) { return n->bSlotNumber == slot; });
    return found ? unlink(head, found) : nullptr;
}

int FreeHbaData(SasHba* hba) {
    if (!hba) return -1;
    CloseSasHandle(hba->pHandle);
    hba->pHandle = nullptr;
    FreePhysDrvList(hba->pPhyDrvList);
    FreeLogDrvList(hba->pLogDrvList);
    FreeBoxList(hba->pBoxList);
    FreeExpanderList(hba->pExpanderList);
    freeTapeList(hba->pTapeDrvList);
    SasFreeMemory(hba);
    return 0;
}

void FreeSasList(SasData* root) {
    SasHba* hba = root->pHbaList;
    while (hba) {
        SasHba* next = hba->pNext;
        FreeHbaData(hba);
        hba = next;
    }
    root->pHbaList = nullptr;
}

int FreeHbaByIndex(SasData* root, uint32_t index) {
    SasHba* head = root->pHbaList;
    SasHba* hba = RemoveHbaByIndex(&head, index);
    root->pHbaList = head;
    return hba ? FreeHbaData(hba) : -1;
}

// ---- physical drives --------------------------------------------------------------------------

SasPhyDrv* InsertPhyDrv(SasPhyDrv* head, SasPhyDrv* drive) {
    return insertSorted(head, drive, [](const SasPhyDrv* n) { return n->uDrvNumber; });
}

SasPhyDrv* RemovePhyDrv(SasPhyDrv** head, SasPhyDrv* drive) { return unlink(head, drive); }

SasPhyDrv* FindPhyDrv(SasPhyDrv* head, uint32_t number) {
    return findFirst(head, [number](const SasPhyDrv* n) { return n->uDrvNumber == number; });
}

SasPhyDrv* FindPhyDrvByPosition(SasPhyDrv* head, SasPosition position) {
    // A drive known only from a RAID configuration was never seen anywhere:
    // its zeroed position is no place, and a drive found at the first phy
    // must not take its record.
    return findFirst(head, [position](const SasPhyDrv* n) {
        return !n->bConfigOnly && samePosition(n->position, position);
    });
}

SasPhyDrv* FindPhyDrvBySasAddress(SasPhyDrv* head, const uint8_t* sasAddress) {
    return findFirst(
        head, [sasAddress](const SasPhyDrv* n) { return std::memcmp(n->abSasAddress, sasAddress, 8) == 0; });
}

SasPhyDrv* FindPhyDrvByName(SasPhyDrv* head, const uint8_t* sasAddress, const char* serial, int length) {
    // The given serial without blanks, at most 40 characters.
    char wanted[41];
    RemoveLeadingBlanks(wanted, sizeof wanted, serial ? serial : "", length < 0 ? 0 : length);
    const bool haveAddress = sasAddress && hasNonzeroByte(sasAddress, 8);
    for (SasPhyDrv* d = head; d; d = d->pNext) {
        // A SATA drive counts as having no address.
        const bool driveAddress = d->bType != SAS_DRIVE_TYPE_SATA && hasNonzeroByte(d->abSasAddress, 8);
        if (haveAddress && driveAddress) {
            if (std::memcmp(d->abSasAddress, sasAddress, 8) == 0) return d;
            continue;
        }
        if (wanted[0] && strncasecmp(d->szSerialNumber, wanted, 16) == 0) return d;
    }
    return nullptr;
}

SasPhyDrv* FindPhyDrvByConfig(SasPhyDrv* head, const CsmiRaidDrive* entry) {
    return FindPhyDrvByName(head, entry->abSasAddress, entry->abSerialNumber, sizeof entry->abSerialNumber);
}

void FreePhysDrvList(SasPhyDrv* head) { freeAll(head); }

// ---- logical drives ---------------------------------------------------------------------------

SasLogDrv* InsertLogDrv(SasLogDrv* head, SasLogDrv* logDrv) {
    return insertSorted(head, logDrv, [](const SasLogDrv* n) { return n->uLogDrvNumber; });
}

SasLogDrv* RemoveLogDrv(SasLogDrv** head, SasLogDrv* logDrv) { return unlink(head, logDrv); }

SasLogDrv* FindLogDrv(SasLogDrv* head, uint32_t number) {
    const uint32_t low = number & 0xFF;
    return findFirst(head, [low](const SasLogDrv* n) { return n->uLogDrvNumber == low; });
}

void FreeLogDrvList(SasLogDrv* head) { freeAll(head); }

int InsertItemInList(SasDriveList* list, int max, uint32_t number) {
    const uint32_t count = list->uCount;
    if (max > SAS_DRIVE_LIST_MAX) max = SAS_DRIVE_LIST_MAX;
    if (count >= static_cast<uint32_t>(max)) return -1;
    uint32_t at = 0;
    while (at < count && list->auDrvNumber[at] < number) ++at;
    for (uint32_t i = count; i > at; --i) list->auDrvNumber[i] = list->auDrvNumber[i - 1];
    list->auDrvNumber[at] = number;
    list->uCount = count + 1;
    return 0;
}

SasLogDrv* FindLowestPhy(SasHba* hba) {
    SasLogDrv* lowest = nullptr;
    uint32_t lowestMember = 0;
    for (SasLogDrv* ld = hba->pLogDrvList; ld; ld = ld->pNext) {
        if (ld->szDevicePath[0] || ld->members.uCount == 0) continue;
        const uint32_t first = ld->members.auDrvNumber[0];
        if (!lowest || first < lowestMember) {
            lowest = ld;
            lowestMember = first;
        }
    }
    return lowest;
}

// ---- boxes and the box table ------------------------------------------------------------------

int BoxInsertInstance(SasBox* box) {
    if (gSasBoxCount >= SAS_BOX_TABLE_SIZE) {
        std::fputs("rvasasd: Storage Box Array Full\n", stderr);
        return -1;
    }
    unsigned at = 0;
    while (at < gSasBoxCount && tableKey(gSasBoxTable[at]) <= tableKey(box)) ++at;
    for (unsigned i = gSasBoxCount; i > at; --i) {
        gSasBoxTable[i] = gSasBoxTable[i - 1];
        gSasBoxTable[i]->bInstance = static_cast<uint8_t>(i);
    }
    gSasBoxTable[at] = box;
    box->bInstance = static_cast<uint8_t>(at);
    ++gSasBoxCount;
    return 0;
}

int BoxRemoveInstance(SasBox* box) {
    unsigned at = 0;
    while (at < gSasBoxCount && gSasBoxTable[at] != box) ++at;
    if (at == gSasBoxCount) {
        std::fputs("rvasasd:Error Deleting storbox entry\n", stderr);
        return -1;
    }
    for (unsigned i = at; i + 1 < gSasBoxCount; ++i) {
        gSasBoxTable[i] = gSasBoxTable[i + 1];
        gSasBoxTable[i]->bInstance = static_cast<uint8_t>(i);
    }
    --gSasBoxCount;
    gSasBoxTable[gSasBoxCount] = nullptr;
    return 0;
}

SasBox* InsertBox(SasBox* head, SasBox* box) {
    head = insertSorted(head, box, [](const SasBox* n) { return n->bBoxIndex; });
    BoxInsertInstance(box);
    return head;
}

SasBox* RemoveBox(SasBox** head, SasBox* box) { return unlink(head, box); }

SasBox* FindBoxBySasAddress(SasBox* head, const uint8_t* sasAddress) {
    return findFirst(
        head, [sasAddress](const SasBox* n) { return std::memcmp(n->abSasAddress, sasAddress, 8) == 0; });
}

SasBox* FindBoxByIndex(SasBox* head, uint8_t boxIndex) {
    return findFirst(head, [boxIndex](const SasBox* n) { return n->bBoxIndex == boxIndex; });
}

uint8_t FindNextBoxNumber(SasBox* head, const char* port) {
    uint8_t highest = 0;
    for (SasBox* b = head; b; b = b->pNext)
        if (strncasecmp(b->szPort, port, sizeof b->szPort) == 0 && b->bBoxNumber > highest)
            highest = b->bBoxNumber;
    return static_cast<uint8_t>(highest + 1);
}

void FreeBoxList(SasBox* head) {
    while (head) {
        SasBox* next = head->pNext;
        BoxRemoveInstance(head);
        SasFreeMemory(head);
        head = next;
    }
}

// ---- expanders and tapes ------------------------------------------------------------------------

SasExpander* InsertExpander(SasExpander* head, SasExpander* expander) {
    if (FindExpanderBySasAddress(head, expander->abSasAddress)) {
        SasFreeMemory(expander);
        return head;
    }
    SasExpander** at = &head;
    while (*at) at = &(*at)->pNext;
    expander->pNext = nullptr;
    *at = expander;
    return head;
}

SasExpander* RemoveExpander(SasExpander** head, SasExpander* expander) {
    SasExpander* removed = unlink(head, expander);
    return removed ? removed : expander;
}

SasExpander* FindExpanderBySasAddress(SasExpander* head, const uint8_t* sasAddress) {
    return findFirst(head, [sasAddress](const SasExpander* n) {
        return std::memcmp(n->abSasAddress, sasAddress, 8) == 0;
    });
}

SasExpander* FindExpanderByPosition(SasExpander* head, SasPosition position) {
    return findFirst(head, [position](const SasExpander* n) { return samePosition(n->position, position); });
}

void FreeExpanderList(SasExpander* head) { freeAll(head); }

SasTapeDrv* InsertTapeDrv(SasTapeDrv* head, SasTapeDrv* tape) {
    return insertSorted(head, tape, [](const SasTapeDrv* n) { return n->uTapeNumber; });
}

SasTapeDrv* FindTapeDrvByIndex(SasTapeDrv* head, uint32_t number) {
    return findFirst(head, [number](const SasTapeDrv* n) { return n->uTapeNumber == number; });
}

// ---- per-refresh resets -----------------------------------------------------------------------

void ClearExpanderStatus(SasHba* hba) {
    for (SasExpander* e = hba->pExpanderList; e; e = e->pNext) e->bExplored = 0;
}

void ClearBoxExplored(SasHba* hba) {
    for (SasBox* b = hba->pBoxList; b; b = b->pNext) {
        b->bReserved757 = 0;
        b->bSeen = 0;
    }
}

void ClearPhyDrvStatus(SasHba* hba) {
    for (SasPhyDrv* d = hba->pPhyDrvList; d; d = d->pNext) {
        d->bPresent = 0;
        d->bBay = 0;
    }
}

void SetTapeDrivesOffline(SasHba* hba) {
    for (SasTapeDrv* t = hba->pTapeDrvList; t; t = t->pNext) {
        t->bPresent = 0;
        t->bStatus = 3;
        t->bCondition = SAS_CONDITION_FAILED;
    }
}

void ClearPhyDriveMapping(SasHba* hba) {
    for (SasPhyDrv* d = hba->pPhyDrvList; d; d = d->pNext) d->szDevicePath[0] = 0;
}

void ClearLogicalDriveMapping(SasHba* hba) {
    for (SasLogDrv* ld = hba->pLogDrvList; ld; ld = ld->pNext) ld->szDevicePath[0] = 0;
}

// ---- texts ------------------------------------------------------------------------------------

void RemoveTrailingBlanks(char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') text[--n] = 0;
}

void RemoveLeadingBlanks(char* out, int outSize, const char* text, int length) {
    if (outSize <= 0) return;
    int used = 0;
    for (int i = 0; i < length && text[i] && used < outSize - 1; ++i)
        if (text[i] != ' ') out[used++] = text[i];
    out[used] = 0;
}

void ClearBlankText(char* field, int size) {
    for (int i = 0; i < size && field[i]; ++i)
        if (!std::isspace(static_cast<unsigned char>(field[i]))) return;
    if (size > 0) field[0] = 0;
}

void HexArrayToString(char* out, const uint8_t* bytes, int n) {
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < n; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0xF];
    }
    out[2 * n] = 0;
}

uint32_t ReorderDword(uint32_t v) {
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    return static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
           static_cast<uint32_t>(b[2]) << 8 | b[3];
}

uint64_t ReorderUlongLong(uint64_t v) {
    uint8_t b[8];
    std::memcpy(b, &v, 8);
    uint64_t r = 0;
    for (int i = 0; i < 8; ++i) r = r << 8 | b[i];
    return r;
}

const char gszVendorTavrix[] = "TAVRIX";
const char gszVendorQz[] = "QZ";
