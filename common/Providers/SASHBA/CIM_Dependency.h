// Base of the SAS HBA plug-in's dependency associations: roles
// "Antecedent" (the first end) and "Dependent" (the second), both ends managed
// instances of the provider's collection.  A derived class gives its class
// name and ends; the base logs nothing in its operations.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class CIM_Dependency : public InstanceInstanceAssociation {
protected:
    CIM_Dependency(Logger& logger, const std::string& nameSpace, const std::string& className,
                   CmpiManagedInstance* first, CmpiManagedInstance* second)
        : InstanceInstanceAssociation(logger, nameSpace, className, "Antecedent", first, "Dependent", second,
                                      AssociationLog::Construction) {}
};

}  // namespace VRK
