/*
 * Publishes the running firmware of one adapter as a software identity, built the same way as the
 * option ROM identity but with simpler version handling.
 */
#include "VRK_FCHBAFirmwareIdentityFW.h"

#include "LocalPath.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBAFirmwareIdentityFW";
const char name[] = "FC HBA Firmware";
}  // namespace

VRK_FCHBAFirmwareIdentityFW::VRK_FCHBAFirmwareIdentityFW(Logger& logger, const std::string& nameSpace,
                                                         const int& adapterNumber, FcHbaAdapter* adapter)
    : FCHBAAdapterView(logger, nameSpace, className, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath VRK_FCHBAFirmwareIdentityFW::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", identityKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBAFirmwareIdentityFW::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    SoftwareIdentity firmware = identity(name, 10, "Storage Device");
    firmware.description = "FC HBA Firmware details for " + _adapter->getModel();
    // The version is taken as text only: it is not split into numbers here, and an empty one is
    // assigned as it is.
    firmware.versionString = _adapter->getFWVersion();
    addSoftwareIdentity(instance, firmware);
    // Added directly to the instance, separately from the fields that addSoftwareIdentity()
    // writes.
    instance.addProperty("SerialNumber", _adapter->getSerialNumber());
    return instance;
}

}  // namespace VRK
