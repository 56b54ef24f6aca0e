/*
 * Passes a provider's results to the object manager through the CMPIResult each sink holds. Errors
 * are thrown as CmpiStatus, which the C entry points turn into the returned status.
 */
#include "CmpiResult.h"

#include "Internal.h"

namespace CmpiCpp {

using detail::check;

namespace {

// Gives the deliver methods a result they can dereference, or throws.
const CMPIResult* need(const CMPIResult* r) {
    if (!r) throw CmpiStatus(CMPI_RC_ERR_FAILED, "result sink has no object manager result");
    return r;
}

}  // namespace

void CmpiInstanceResult::deliver(const CmpiInstance& instance) {
    const CMPIResult* r = need(_result);
    // The wrapper may hold no C object; this reports it as a parameter error before the C call.
    if (!instance.toCMPI()) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "no instance to deliver");
    check(r->ft->returnInstance(r, instance.toCMPI()));
}

void CmpiObjectPathResult::deliver(const CmpiObjectPath& path) {
    const CMPIResult* r = need(_result);
    if (!path.toCMPI()) throw CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "no path to deliver");
    check(r->ft->returnObjectPath(r, path.toCMPI()));
}

void CmpiMethodResult::deliver(unsigned int returnValue) {
    const CMPIResult* r = need(_result);
    CMPIValue v;
    v.uint32 = returnValue;
    check(r->ft->returnData(r, &v, CMPI_uint32));
}

void CmpiMethodResult::deliver(const CmpiData& returnValue) {
    const CMPIResult* r = need(_result);
    // A null value is sent as a null pointer with its type kept.
    const detail::TypedValue t = detail::typed(returnValue);
    check(r->ft->returnData(r, t.ptr(), t.type));
}

void CmpiMethodResult::deliver(const CmpiName& name, const CmpiObjectPath& value) {
    deliver(name, CmpiData(value));
}

void CmpiMethodResult::deliver(const CmpiName& name, const CmpiData& value) {
    // Named values go to the out-arguments, not to the result, so need() is not used here.
    if (!_outArgs) throw CmpiStatus(CMPI_RC_ERR_FAILED, "method result has no out-argument list");
    const detail::TypedValue t = detail::typed(value);
    check(_outArgs->ft->addArg(_outArgs, name.c_str(), t.ptr(), t.type));
}

}  // namespace CmpiCpp
