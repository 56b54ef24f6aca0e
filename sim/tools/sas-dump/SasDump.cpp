// sas-dump [--root DIR] [--sata]: the SAS adapters of a (simulated) server
// as the SAS HBA data library enumerates them, one JSON line per adapter;
// with --sata, one line per controller of the SATA list instead.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CsmiAccess.h"
#include "SystemPaths.h"
#include "sataMRA.h"

namespace {

using json = nlohmann::ordered_json;

std::string hex32(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", v);
    return text;
}

json adapterLine(SasHandle* h, int index, int kind, std::uint32_t controller) {
    json line{{"index", index}, {"kind", kind}, {"controller", controller}};
    CsmiDriverInfoBuffer driver{};
    line["driver"] = CsmiSasGetDriverInfo(h, &driver) == 0 ? json(std::string(driver.szName)) : json(nullptr);
    CsmiControllerConfigBuffer config{};
    if (CsmiSasGetControllerConfig(h, &config) == 0) {
        char pci[16];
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

int dumpAdapters() {
    const int hosts = GetSasHostCount();
    SasResetEnumeration();
    SasHandle* h = nullptr;
    int index = 0;
    std::vector<SasHandle*> handles;
    for (SasGetNextHba(nullptr, &h, &index, hosts); h; SasGetNextHba(h, &h, &index, hosts)) {
        handles.push_back(h);
        // The adapters of the "/proc/mpt" names come first, on the kind-0 node.
        const int kind = index < static_cast<int>(gSasNameList.size()) ? 0 : 1;
        std::cout << adapterLine(h, index, kind, iocNum.uControllerNumber).dump() << "\n";
    }
    for (SasHandle* open : handles) CloseSasHandle(open);
    return 0;
}

int dumpSata() {
    std::vector<SATA_CNTRL> list;
    GetPCICntrlInfo(list);
    for (const SATA_CNTRL& c : list)
        std::cout << json{{"bus", c.bus}, {"device", c.device}, {"function", c.function},
                          {"type", c.controllerType}, {"model", c.productName}}
                         .dump()
                  << "\n";
    return 0;
}

int usage() {
    std::cerr << "usage: sas-dump [--root DIR] [--sata]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool sata = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            VRK::sys::setRoot(argv[++i]);
        } else if (std::strcmp(argv[i], "--sata") == 0) {
            sata = true;
        } else {
            return usage();
        }
    }
    return sata ? dumpSata() : dumpAdapters();
}
