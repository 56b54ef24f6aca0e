// A managed instance that is one instance of an association with three or
// more ends.
#pragma once

#include <vector>

#include "CmpiManagedInstance.h"

namespace VRK {

class CmpiManagedInstanceMultiAssociation : public CmpiManagedInstance {
public:
    CmpiManagedInstanceMultiAssociation() = default;
    ~CmpiManagedInstanceMultiAssociation() override = default;

    // The paths of the other ends when `source` is one of the ends, else an
    // empty vector.
    virtual std::vector<CmpiCpp::CmpiObjectPath> getAssociatedPaths(
        const CmpiCpp::CmpiObjectPath& source) = 0;
};

}  // namespace VRK
