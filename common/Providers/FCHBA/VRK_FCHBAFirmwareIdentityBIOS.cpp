/*
 * Publishes the option ROM of one adapter as a software identity. getInstance() starts from the
 * common identity that FCHBAAdapterView supplies, adjusts its fields and writes them to the
 * instance in one step.
 */
#include "VRK_FCHBAFirmwareIdentityBIOS.h"

#include "LocalPath.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBAFirmwareIdentityBIOS";
const char name[] = "FC HBA Option ROM";
}  // namespace

VRK_FCHBAFirmwareIdentityBIOS::VRK_FCHBAFirmwareIdentityBIOS(Logger& logger, const std::string& nameSpace,
                                                             const int& adapterNumber, FcHbaAdapter* adapter)
    : FCHBAAdapterView(logger, nameSpace, className, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath VRK_FCHBAFirmwareIdentityBIOS::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", identityKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBAFirmwareIdentityBIOS::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    SoftwareIdentity rom = identity(name, 11, "System ROM");
    rom.description = std::string(name) + " detail for " + _adapter->getModelDescription();
    // An adapter may report no option ROM version; the version fields then stay as identity() left
    // them, and no empty text is split into numbers.
    const std::string version = _adapter->getOptionROMVersion();
    if (!version.empty()) {
        rom.versionString = version;
        rom.setVersionNumbers(version);
    }
    rom.targetTypes = {"HBA BIOS UNKNOWN"};
    rom.revisionNumber = 0;
    // All changes to rom must come before this call, which copies its fields to the instance.
    addSoftwareIdentity(instance, rom);
    instance.addProperty("SerialNumber", _adapter->getSerialNumber());
    return instance;
}

}  // namespace VRK
