/*
 * Supplies the defaults for host providers that offer only reading: changes and method calls throw
 * HostError, while association requests succeed with nothing found, so a provider overrides just
 * what it supports.
 */
#include "HostProvider.h"

#include "CmpiHandles.h"
#include "Utf8Text.h"

namespace vrkcimom {

void HostProvider::create(const CMPIContext*, const CMPIResult*, const CMPIObjectPath*, const CMPIInstance*,
                          bool) {
    throw HostError(CMPI_RC_ERR_NOT_SUPPORTED, "instances of this class cannot be created");
}

void HostProvider::modify(const CMPIContext*, const CMPIResult*, const CMPIObjectPath*, const CMPIInstance*) {
    throw HostError(CMPI_RC_ERR_NOT_SUPPORTED, "instances of this class cannot be modified");
}

void HostProvider::remove(const CMPIContext*, const CMPIResult*, const CMPIObjectPath*, bool) {
    throw HostError(CMPI_RC_ERR_NOT_SUPPORTED, "instances of this class cannot be deleted");
}

void HostProvider::invoke(const CMPIContext*, const CMPIResult*, const CMPIObjectPath*,
                          const std::string& method, const CMPIArgs*, CMPIArgs*) {
    throw HostError(CMPI_RC_ERR_METHOD_NOT_FOUND, "no method " + shownText(method));
}

void HostProvider::associate(const CMPIContext*, const CMPIResult* rslt, const CMPIObjectPath*, AssocOp,
                             const char*, const char*, const char*, const char*) {
    // Closing the result without adding to it gives an empty success; throwing, as the other
    // defaults do, would turn a query on an object without associations into an error.
    rslt->ft->returnDone(rslt);
}

}  // namespace vrkcimom
