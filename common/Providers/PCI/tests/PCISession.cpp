/*
 * Builds the object paths the PCI tests address: path() supplies the class, the key values are
 * added here, and a device's SystemName comes from the session's hostName().
 */
#include "PCISession.h"

namespace pcitest {

CmpiCpp::CmpiObjectPath PCISession::devicePath(const std::string& deviceID) {
    CmpiCpp::CmpiObjectPath p = path("VRK_PCIDevice");
    p.addKey("CreationClassName", "VRK_PCIDevice");
    p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
    p.addKey("SystemName", hostName());
    p.addKey("DeviceID", deviceID);
    return p;
}

CmpiCpp::CmpiObjectPath PCISession::autoStartPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_AutoStartPCI");
    p.addKey("ProviderName", "VRKPCI");
    return p;
}

}  // namespace pcitest
