// A managed instance that is one instance of a two-ended association class.
// The collection recognises associations by this type.
#pragma once

#include "CmpiManagedInstance.h"

namespace VRK {

class CmpiManagedInstanceAssociation : public CmpiManagedInstance {
public:
    CmpiManagedInstanceAssociation() = default;
    ~CmpiManagedInstanceAssociation() override = default;

    // The path of the other end when `source` is one end, else an empty path
    // (CmpiObjectPath::empty() true).  The collection passes a source whose
    // host it has set to the local host name.
    virtual CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& source) = 0;
};

}  // namespace VRK
