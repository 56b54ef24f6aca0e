// CmpiSelectExp: the filter expression of an indication subscription,
// passed to the indication face as the object manager made it.
#pragma once

#include <cmpift.h>

namespace CmpiCpp {

class CmpiSelectExp {
public:
    CmpiSelectExp(const CMPISelectExp* exp = nullptr) : _exp(exp) {}
    const CMPISelectExp* toCMPI() const { return _exp; }

private:
    const CMPISelectExp* _exp;
};

}  // namespace CmpiCpp
