// The key set of the endpoint classes: CreationClassName,
// SystemCreationClassName, SystemName and Name.
#pragma once

#include <string>

#include "CmpiCpp.h"

namespace VRK {
namespace eth {

CmpiCpp::CmpiObjectPath endpointPath(const std::string& nameSpace, const std::string& className,
                                     const std::string& name);
// The same four properties on an instance.
void addEndpointKeys(CmpiCpp::CmpiInstance& instance, const std::string& className, const std::string& name);
// HealthState, OperationalStatus and StatusDescriptions of a status.
void addStatus(CmpiCpp::CmpiInstance& instance, int status);

}  // namespace eth
}  // namespace VRK
