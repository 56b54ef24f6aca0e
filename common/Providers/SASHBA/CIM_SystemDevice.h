// Base of the SAS HBA plug-in's system device associations: roles
// "GroupComponent" (the first end) and "PartComponent" (the second), both ends managed
// instances of the provider's collection.  A derived class gives its class
// name and ends; the base logs nothing in its operations.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class CIM_SystemDevice : public InstanceInstanceAssociation {
protected:
    CIM_SystemDevice(Logger& logger, const std::string& nameSpace, const std::string& className,
                     CmpiManagedInstance* first, CmpiManagedInstance* second)
        : InstanceInstanceAssociation(logger, nameSpace, className, "GroupComponent", first, "PartComponent",
                                      second, AssociationLog::Construction) {}
};

}  // namespace VRK
