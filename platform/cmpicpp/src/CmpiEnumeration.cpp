#include "CmpiEnumeration.h"

#include "Internal.h"

namespace CmpiCpp {

using detail::check;
using detail::Handle;

CmpiEnumeration::CmpiEnumeration(const CMPIEnumeration* enumeration)
    : _h(Handle<CMPIEnumeration>::borrow(enumeration)) {}

CmpiEnumeration CmpiEnumeration::adopt(CMPIEnumeration* enumeration) {
    return CmpiEnumeration(Handle<CMPIEnumeration>::adopt(enumeration));
}

bool CmpiEnumeration::hasNext() const {
    const CMPIEnumeration* en = _h.get();
    if (!en) return false;
    CMPIStatus st = detail::okStatus();
    CMPIBoolean more = en->ft->hasNext(en, &st);
    check(st);
    return more != 0;
}

CmpiData CmpiEnumeration::getNext() {
    const CMPIEnumeration* en = _h.get();
    if (!en) throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "enumeration is empty");
    CMPIStatus st = detail::okStatus();
    CMPIData d = en->ft->getNext(en, &st);
    check(st);
    return CmpiData(d, _h.keepAlive());
}

}  // namespace CmpiCpp
