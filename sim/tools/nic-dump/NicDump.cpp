// nic-dump [--root DIR]: the network interfaces of a (simulated) server as
// the Ethernet interface layer reads them, one JSON line per interface
// record, in the layer's order (legacy, elxnet, nmlx4_en).
#include <cstring>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "EthernetMRI.h"
#include "SystemPaths.h"

namespace {

using json = nlohmann::ordered_json;

json counters(net_if& r) {
    using namespace VRK::eth;
    return json{{"BytesReceived", r.counter(BytesReceived)},
                {"BytesTransmitted", r.counter(BytesTransmitted)},
                {"PacketsReceived", r.counter(PacketsReceived)},
                {"PacketsTransmitted", r.counter(PacketsTransmitted)},
                {"AlignmentErrors", r.counter(AlignmentErrors)},
                {"DeferredTransmissions", r.counter(DeferredTransmissions)},
                {"ExcessiveCollisions", r.counter(ExcessiveCollisions)},
                {"FCSErrors", r.counter(FCSErrors)},
                {"InternalMACReceiveErrors", r.counter(MacReceiveErrors)},
                {"InternalMACTransmitErrors", r.counter(MacTransmitErrors)},
                {"LateCollisions", r.counter(LateCollisions)},
                {"MultipleCollisionFrames", r.counter(MultipleCollisionFrames)},
                {"SingleCollisionFrames", r.counter(SingleCollisionFrames)}};
}

json describe(net_if& r) {
    return json{{"name", r.if_name},
                {"driver", r.driver},
                {"bus", r.pci_bus},
                {"device", r.pci_device},
                {"function", r.pci_function},
                {"vendorId", r.vendor_id},
                {"linkStatus", linkStatusText(r.link_status)},
                {"speed", r.link_speed == 0xFFFF ? json(nullptr) : json(r.link_speed)},
                {"duplex", r.duplex == 1 ? json("full") : r.duplex == 0 ? json("half") : json(nullptr)},
                {"mac", r.curr_mac},
                {"permanentMac", r.perm_mac},
                {"counters", counters(r)}};
}

int usage() {
    std::cerr << "usage: nic-dump [--root DIR]\n";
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
    Logger logger("nic-dump");
    EthernetMRI mri(logger);
    if (mri.get_network_data() != 0) {
        std::cerr << "nic-dump: no network interface found\n";
        return 1;
    }
    for (int i = 0; i < mri.recordCount; ++i) std::cout << describe(mri.records[i]).dump() << "\n";
    return 0;
}
