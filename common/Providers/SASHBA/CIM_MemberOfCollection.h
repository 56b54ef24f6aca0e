// Base of the SAS HBA plug-in's member of collection associations: roles
// "Member" (the first end) and "Collection" (the second), both ends managed
// instances of the provider's collection.  A derived class gives its class
// name and ends; the base logs nothing in its operations.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class CIM_MemberOfCollection : public InstanceInstanceAssociation {
protected:
    CIM_MemberOfCollection(Logger& logger, const std::string& nameSpace, const std::string& className,
                           CmpiManagedInstance* first, CmpiManagedInstance* second)
        : InstanceInstanceAssociation(logger, nameSpace, className, "Member", first, "Collection", second,
                                      AssociationLog::Construction) {}
};

}  // namespace VRK
