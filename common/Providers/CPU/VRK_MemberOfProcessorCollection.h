// VRK_MemberOfProcessorCollection: a processor (Member) of the processor collection
// (Collection).  Both ends are paths taken when it was made.
#pragma once

#include <string>

#include "AssociationPatterns.h"

namespace VRK {

class VRK_MemberOfProcessorCollection : public PathPathAssociation {
public:
    VRK_MemberOfProcessorCollection(Logger& logger, const std::string& nameSpace,
                                    const CmpiCpp::CmpiObjectPath& collection,
                                    const CmpiCpp::CmpiObjectPath& processor);
};

}  // namespace VRK
