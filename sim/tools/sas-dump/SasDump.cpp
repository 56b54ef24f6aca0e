// sas-dump [--root DIR] [--sata | --tree [--refreshes N]]: the SAS adapters
// of a (simulated) server as the SAS HBA data library enumerates them, one
// JSON line per adapter; with --sata, one line per controller of the SATA
// list instead; with --tree, one line per HBA of the list the library
// builds, after N refreshes (default 1), with everything attached.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CsmiAccess.h"
#include "SasHbaMRA.h"
#include "SystemPaths.h"
#include "sataMRA.h"

namespace {

using json = nlohmann::ordered_json;

// Pads to eight digits, so 0x411EF7 becomes "0x00411EF7". That is ten characters and a terminator,
// within the 16 bytes.
std::string hex32(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

// Asks the driver and the controller separately, so one query can fail while the other still fills
// its fields. Failed fields become null, which gives each line the same keys in the same order.
json adapterLine(SasHandle* h, int index, int kind, std::uint32_t controller) {
    json line{{"index", index}, {"kind", kind}, {"controller", controller}};
    CsmiDriverInfoBuffer driver{};
    // Zero means success for both queries. Both branches are wrapped in json because the
    // conditional operator needs one common type.
    line["driver"] = CsmiSasGetDriverInfo(h, &driver) == 0 ? json(std::string(driver.szName)) : json(nullptr);
    CsmiControllerConfigBuffer config{};
    if (CsmiSasGetControllerConfig(h, &config) == 0) {
        char pci[16];
        // "0000:07:00.0" is 12 characters and a terminator, which fits the buffer. The leading
        // domain is fixed text, not read from the controller.
        std::snprintf(pci, sizeof pci, "0000:%02x:%02x.%x", config.bBusNumber, config.bDeviceNumber,
                      config.bFunctionNumber);
        line["boardId"] = hex32(config.uBoardId);
        line["pci"] = pci;
        line["slot"] = GetPciSlotNumber(0, config.bBusNumber, config.bDeviceNumber, config.bFunctionNumber);
    } else {
        line["boardId"] = nullptr;
        line["pci"] = nullptr;
        line["slot"] = nullptr;
    }
    return line;
}

// Walks the adapters with SasGetNextHba until it leaves h null, printing one line in each pass.
// With no adapter it prints nothing and still returns 0.
int dumpAdapters() {
    const int hosts = GetSasHostCount();
    SasResetEnumeration();
    SasHandle* h = nullptr;
    int index = 0;
    std::vector<SasHandle*> handles;
    // The first call passes nullptr to start. Later calls pass the current handle as the position
    // to go on from and overwrite h and index with the next adapter.
    for (SasGetNextHba(nullptr, &h, &index, hosts); h; SasGetNextHba(h, &h, &index, hosts)) {
        handles.push_back(h);
        // The adapters of the "/proc/mpt" names come first, on the kind-0 node.
        const int kind = index < static_cast<int>(gSasNameList.size()) ? 0 : 1;
        // iocNum is not part of h, so its controller number is read in the same pass, before the
        // next SasGetNextHba call. The kind follows from the index: with one name in gSasNameList,
        // index 0 is kind 0 and index 1 is kind 1.
        std::cout << adapterLine(h, index, kind, iocNum.uControllerNumber).dump() << "\n";
    }
    // Closed only after the walk, because each handle is still needed as the argument that finds
    // the next one.
    for (SasHandle* open : handles) CloseSasHandle(open);
    return 0;
}

// Writes status, role and type as the library's plain numbers. The box is the low byte of uParent,
// but only when SAS_PARENT_BOX_SLOT is set; otherwise it is null, so a drive without a box differs
// from one in box 0.
json driveLine(const SasPhyDrv* d) {
    return json{{"number", d->uDrvNumber},
                {"status", d->bStatus},
                {"condition", d->bCondition},
                {"role", d->bConfigRole},
                {"type", d->bType},
                {"model", d->szModel},
                {"serial", d->szSerialNumber},
                {"firmware", d->szFirmwareRev},
                {"sasAddress", d->szSasAddress},
                {"capacityMB", d->uCapacityMB},
                {"speed", d->bSpeed},
                {"location", d->szLocation},
                {"bay", d->bBay},
                {"box", (d->position.uParent & SAS_PARENT_BOX_SLOT) ? json(d->position.uParent & 0xFF)
                                                                    : json(nullptr)},
                {"ssd", d->bSsdKind},
                {"wear", d->bSsdWearStatus},
                {"carrier", d->bCarrierAuthStatus},
                {"device", d->szDevicePath}};
}

// Follows the linked lists of one HBA through pNext and keeps their order in the output. It only
// reads the nodes, which must stay allocated until it returns.
json treeLine(const SasHba* h) {
    // Started as arrays so that an empty list prints as [] and not as null.
    json lds = json::array(), drives = json::array(), boxes = json::array(), expanders = json::array(),
         tapes = json::array();
    for (const SasLogDrv* ld = h->pLogDrvList; ld; ld = ld->pNext) {
        json members = json::array(), spares = json::array();
        const SasDriveList m = ld->members, sp = ld->spares;
        // The second bound stops at SAS_DRIVE_LIST_MAX entries even when uCount is larger. The
        // values are drive numbers, to be matched with "number" in the drives array and not with
        // positions in it.
        for (uint32_t i = 0; i < m.uCount && i < SAS_DRIVE_LIST_MAX; ++i) members.push_back(m.auDrvNumber[i]);
        for (uint32_t i = 0; i < sp.uCount && i < SAS_DRIVE_LIST_MAX; ++i)
            spares.push_back(sp.auDrvNumber[i]);
        lds.push_back(json{{"number", ld->uLogDrvNumber},
                           {"raidLevel", ld->bRaidLevel},
                           {"status", ld->bStatus},
                           {"condition", ld->bCondition},
                           {"capacity", ld->uCapacity},
                           {"members", members},
                           {"spares", spares},
                           {"device", ld->szDevicePath}});
    }
    for (const SasPhyDrv* d = h->pPhyDrvList; d; d = d->pNext) drives.push_back(driveLine(d));
    for (const SasBox* b = h->pBoxList; b; b = b->pNext)
        boxes.push_back(json{{"index", b->bBoxIndex},
                             {"name", b->szName},
                             {"vendor", b->szVendorId},
                             {"product", b->szProductId},
                             {"revision", b->szRevision},
                             {"serial", b->szSerialNumber},
                             {"bays", b->bBayCount},
                             {"fan", b->bFanStatus},
                             {"temperature", b->bTempStatus},
                             {"power", b->bPowerStatus},
                             {"condition", b->bCondition},
                             {"presence", b->bPresence}});
    for (const SasExpander* e = h->pExpanderList; e; e = e->pNext) {
        // Eight address bytes make 16 hex digits, plus the terminator.
        char address[17];
        HexArrayToString(address, e->abSasAddress, 8);
        expanders.push_back(json{{"number", e->uExpNumber}, {"sasAddress", address}, {"phys", e->bPhyCount}});
    }
    for (const SasTapeDrv* t = h->pTapeDrvList; t; t = t->pNext)
        tapes.push_back(json{{"number", t->uTapeNumber},
                             {"status", t->bStatus},
                             {"condition", t->bCondition},
                             {"model", t->szModel},
                             {"serial", t->szSerialNumber},
                             {"location", t->szLocation}});
    return json{{"index", h->uHbaIndex},
                {"model", h->bModel},
                {"condition", h->bCondition},
                {"status", h->bStatus},
                {"slot", h->szSlotText},
                {"firmware", h->szFirmwareVersion},
                {"driver", h->szDriverVersion},
                {"logicalDrives", lds},
                {"drives", drives},
                {"boxes", boxes},
                {"expanders", expanders},
                {"tapes", tapes}};
}

// The order is fixed: create the lists, refresh them, print, then free. With a count of zero or
// less the loop is skipped and the output shows what CreateSasLists left in root.
int dumpTree(int refreshes) {
    SasData root{};
    CreateSasLists(&root);
    for (int i = 0; i < refreshes; ++i) {
        // The flag is set for the length of each UpdateSasData call and cleared after it, so it is
        // 0 again while the tree is printed and freed.
        root.bUsePhysloc = 1;
        UpdateSasData(&root);
        root.bUsePhysloc = 0;
    }
    for (const SasHba* h = root.pHbaList; h; h = h->pNext) std::cout << treeLine(h).dump() << "\n";
    // Must follow the printing, since treeLine reads the nodes that hang from root.
    FreeSasList(&root);
    return 0;
}

// Prints the entries in the order GetPCICntrlInfo put them in the vector. An empty list gives no
// output and exit status 0.
int dumpSata() {
    std::vector<SATA_CNTRL> list;
    GetPCICntrlInfo(list);
    for (const SATA_CNTRL& c : list)
        std::cout << json{{"bus", c.bus},
                          {"device", c.device},
                          {"function", c.function},
                          {"type", c.controllerType},
                          {"model", c.productName}}
                         .dump()
                  << "\n";
    return 0;
}

// Goes to stderr so that stdout carries nothing but JSON lines. The 2 is returned through main as
// the exit status.
int usage() {
    std::cerr << "usage: sas-dump [--root DIR] [--sata | --tree [--refreshes N]]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool sata = false, tree = false;
    int refreshes = 1;
    for (int i = 1; i < argc; ++i) {
        // An option that lacks its value fails the i + 1 test, matches no other branch and ends in
        // usage().
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            // Takes effect during parsing, so the root is in place before any of the dump
            // functions runs.
            VRK::sys::setRoot(argv[++i]);
        } else if (std::strcmp(argv[i], "--sata") == 0) {
            sata = true;
        } else if (std::strcmp(argv[i], "--tree") == 0) {
            tree = true;
        } else if (std::strcmp(argv[i], "--refreshes") == 0 && i + 1 < argc) {
            // atoi gives 0 for text that is not a number, which means no refresh at all.
            refreshes = std::atoi(argv[++i]);
        } else {
            return usage();
        }
    }
    // --tree wins when --sata is given too, and --refreshes has no effect without --tree.
    if (tree) return dumpTree(refreshes);
    return sata ? dumpSata() : dumpAdapters();
}
