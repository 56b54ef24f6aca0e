// fc-dump [--root DIR]: the Fibre Channel adapters of a (simulated) server as
// the Fibre Channel data layer reads them, one JSON line per adapter.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "FcHbaMRA.h"
#include "SystemPaths.h"

namespace {

using json = nlohmann::ordered_json;

json counters(const FcHbaPort& p) {
    return json{{"SecondsSinceLastReset", p.getSecondsSinceLastReset()},
                {"TxFrames", p.getTxFrames()},
                {"TxWords", p.getTxWords()},
                {"RxFrames", p.getRxFrames()},
                {"RxWords", p.getRxWords()},
                {"LIPCount", p.getLIPCount()},
                {"NOSCount", p.getNOSCount()},
                {"ErrorFrames", p.getErrorFrames()},
                {"DumpedFrames", p.getDumpedFrames()},
                {"LinkFailureCount", p.getLinkFailureCount()},
                {"LossOfSyncCount", p.getLossOfSyncCount()},
                {"LossOfSignalCount", p.getLossOfSignalCount()},
                {"PrimitiveSeqProtocolErrCount", p.getPrimitiveSeqProtocolErrCount()},
                {"InvalidTxWordCount", p.getInvalidTxWordCount()},
                {"InvalidCRCCount", p.getInvalidCRCCount()}};
}

json describe(const FcHbaAdapter& a) {
    json pci = nullptr;
    pcidev_t address{};
    if (a.getPCIInfo(address) == 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%04x:%02x:%02x.%x", address.segment, address.bus, address.device,
                      address.function);
        pci = text;
    }
    json ports = json::array();
    for (const FcHbaPort& p : a.ports)
        ports.push_back(json{{"number", p.getPortNumber()},
                             {"wwn", p.portWWNtoString()},
                             {"state", p.getPortState()},
                             {"type", p.getPortType()},
                             {"speed", p.getPortSpeed()},
                             {"counters", counters(p)}});
    return json{{"name", a.getName()},
                {"serial", a.getSerialNumber()},
                {"model", a.getModel()},
                {"nodeWWN", a.nodeWWNtoString()},
                {"pci", pci},
                {"location", a.getPhyslocStr()},
                {"ports", ports}};
}

int usage() {
    std::cerr << "usage: fc-dump [--root DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            VRK::sys::setRoot(argv[++i]);
        } else {
            return usage();
        }
    }
    Logger logger("fc-dump");
    int status = 0;
    {
        FcHbaMRA reader(logger);
        FcHbaAdapterStatusEnum result = FC_HBA_ADAPTER_OK;
        for (FcHbaAdapter* a = reader.getFirstData(result); a != nullptr;) {
            if (result != FC_HBA_ADAPTER_OK) status = 1;
            std::cout << describe(*a).dump() << "\n";
            FcHbaAdapter* next = reader.getNextData(a, result);
            delete a;
            a = next;
        }
        if (result == FC_HBA_ADAPTER_NO_MEMORY) status = 1;
    }
    return status;
}
