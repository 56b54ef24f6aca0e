/*
 * Builds the CIM instance and object path of the SCSI protocol endpoint for one drive path. The
 * port base holds the disk, path and controller details, and this class adds the endpoint's own
 * properties. The path, the quick match and the instance all key on "Name", so the three must
 * change together or lookups stop matching what is published.
 */
#include "VRK_KATSASSCSIProtocolEndpoint.h"

#include "CimArrays.h"
#include "EnabledStates.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KATSASSCSIProtocolEndpoint";
}

// `path` must not be null: its status is read here, once. The member is const, so a later status
// change shows only in a newly built endpoint.
VRK_KATSASSCSIProtocolEndpoint::VRK_KATSASSCSIProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                                               int controllerNumber,
                                                               KelvoArrayPhysicalDisk* disk,
                                                               KelvoArrayPhysicalPath* path, int pathIndex,
                                                               KelvoArrayController* controller)
    : TargetPortInstance(logger, nameSpace, className, controllerNumber, disk, path, pathIndex, controller),
      _pathStatus(path->getStatus()) {}

CmpiCpp::CmpiObjectPath VRK_KATSASSCSIProtocolEndpoint::getPath() { return portPath("Name"); }

bool VRK_KATSASSCSIProtocolEndpoint::mayHavePath(const CmpiCpp::CmpiObjectPath& path) const {
    return keyMayBe(path, _className, "Name", pathKey());
}

CmpiCpp::CmpiInstance VRK_KATSASSCSIProtocolEndpoint::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    const CmpiCpp::CmpiBroker broker = localBroker();
    const std::string name = "Protocol Endpoint for " + std::to_string(_pathIndex);
    addPortKeys(instance, "Name");
    instance.addProperty("ElementName", name);
    instance.addProperty("Caption", name);
    instance.addProperty("ProtocolIFType", static_cast<unsigned short>(1));
    instance.addProperty("OtherTypeDescription", "SCSI");
    instance.addProperty("Role", static_cast<unsigned short>(3));
    // Health and operational status are constants, whatever `_pathStatus` holds; a failed path
    // shows only in "Path" below.
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {"Endpoint is operating properly"}));
    addEnabledStates(instance);
    instance.addProperty("Path", static_cast<unsigned short>(_pathStatus));
    return instance;
}

}  // namespace VRK
