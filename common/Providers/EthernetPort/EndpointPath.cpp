/*
 * Builds the identity and status properties that endpoint classes have in common. endpointPath and
 * addEndpointKeys take the same class name and name and fill in the same host and system class, so
 * an instance's properties agree with its path as long as callers pass both the same arguments.
 */
#include "EndpointPath.h"

#include "CimArrays.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "OperationalStatus.h"

namespace VRK {
namespace eth {

CmpiCpp::CmpiObjectPath endpointPath(const std::string& nameSpace, const std::string& className,
                                     const std::string& name) {
    const std::string& host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(nameSpace, className, host);
    path.addKey("CreationClassName", className);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("Name", name);
    return path;
}

void addEndpointKeys(CmpiCpp::CmpiInstance& instance, const std::string& className, const std::string& name) {
    instance.addProperty("CreationClassName", className);
    instance.addProperty("SystemName", VRKUtil::getHostName());
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    instance.addProperty("Name", name);
}

// One status feeds all three properties, which keeps them consistent; the two arrays have one
// element each, so status 5 gives OperationalStatus {5}.
void addStatus(CmpiCpp::CmpiInstance& instance, int status) {
    const auto s = static_cast<operationalStatus>(status);
    instance.addProperty("HealthState", static_cast<unsigned short>(VRKUtil::opstatusToHealthState(s)));
    instance.addProperty("OperationalStatus", uint16Array(localBroker(), {status}));
    instance.addProperty("StatusDescriptions", stringArray(localBroker(), {opstatusToString(s)}));
}

}  // namespace eth
}  // namespace VRK
