// CmpiEnumeration: the objects an up-call returned, read one at a time.
#pragma once

#include <cmpift.h>

#include "CmpiData.h"
#include "CmpiHandle.h"

namespace CmpiCpp {

class CmpiEnumeration {
public:
    CmpiEnumeration() = default;
    explicit CmpiEnumeration(const CMPIEnumeration* enumeration);
    static CmpiEnumeration adopt(CMPIEnumeration* enumeration);

    // False at the end.  When the object manager ended the enumeration
    // with an error (a failing provider), that status is thrown instead.
    bool hasNext() const;
    // The next object (an instance or a reference); past the end throws.
    CmpiData getNext();

    const CMPIEnumeration* toCMPI() const { return _h.get(); }

private:
    explicit CmpiEnumeration(detail::Handle<CMPIEnumeration> h) : _h(std::move(h)) {}
    detail::Handle<CMPIEnumeration> _h;
};

}  // namespace CmpiCpp
