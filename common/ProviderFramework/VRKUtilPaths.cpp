/*
 * Builds the object paths of the computer system, a chassis and a PCI device, reads an InstanceID
 * key back out of a path, and packs text into a uint8 array. The path builders start from one
 * helper that sets the namespace and CreationClassName, then add the keys that tell instances
 * apart.
 */
#include <cstdio>

#include "CmpiStatus.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {
namespace {

// A path of one of the suite's classes in "root/qzx" on this host, with its
// CreationClassName key.
CmpiCpp::CmpiObjectPath suitePath(const char* className) {
    CmpiCpp::CmpiObjectPath path = newLocalPath(ProviderNameSpace, className);
    path.addKey("CreationClassName", className);
    return path;
}

}  // namespace

CmpiCpp::CmpiObjectPath VRKUtil::getComputerSystemPath() {
    CmpiCpp::CmpiObjectPath path = suitePath(ComputerSystemClassName);
    path.addKey("Name", getHostName());
    return path;
}

CmpiCpp::CmpiObjectPath VRKUtil::getChassisPath() { return getChassisPath(1); }

CmpiCpp::CmpiObjectPath VRKUtil::getChassisPath(unsigned int tag) {
    CmpiCpp::CmpiObjectPath path = suitePath(ChassisClassName);
    path.addKey("Tag", std::to_string(tag));
    return path;
}

CmpiCpp::CmpiObjectPath VRKUtil::getPCIDevicePath(int, int bus, int device, int function) {
    // The PCI provider names every function of segment 0 alike, so the
    // segment is written as 0 here too.
    char address[64];
    // With bus 26, device 3 and function 1 the address is "0000:1a:03.1", which becomes the last
    // part of DeviceID.
    std::snprintf(address, sizeof address, "%04x:%02x:%02d.%d", 0, bus, device, function);
    CmpiCpp::CmpiObjectPath path = suitePath(PCIDeviceClassName);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", getHostName());
    path.addKey("DeviceID", std::string("QZX:") + PCIDeviceClassName + ":" + address);
    return path;
}

bool VRKUtil::getInstanceID(const CmpiCpp::CmpiObjectPath& path, std::string& text) {
    // InstanceID must be the sole key: a path that carries it beside another key is refused. On a
    // false return the caller's text is left as it was.
    if (path.getKeyCount() != 1) return false;
    try {
        CmpiCpp::CmpiData key = path.getKey("InstanceID");
        if (key.isArray() || key.isNull() || key.getType() != CMPI_string) return false;
        text = static_cast<std::string>(key);
        return true;
    } catch (const CmpiCpp::CmpiStatus& status) {
        // Only the absent key counts as "no InstanceID"; other CMPI errors go on to the caller.
        if (status.getRC() == CMPI_RC_ERR_NO_SUCH_PROPERTY) return false;
        throw;
    }
}

CmpiCpp::CmpiArray VRKUtil::stringToUint8Array(const std::string& text) {
    CmpiCpp::CmpiArray array =
        CmpiCpp::makeCmpiArray(localBroker(), static_cast<unsigned int>(text.size()), CMPI_uint8);
    // No terminator is added: "AB" gives two elements, 65 and 66. The unsigned cast keeps bytes
    // above 127 positive.
    for (std::size_t i = 0; i < text.size(); ++i)
        array.setElementAt(static_cast<unsigned int>(i), static_cast<unsigned char>(text[i]));
    return array;
}

}  // namespace VRK
