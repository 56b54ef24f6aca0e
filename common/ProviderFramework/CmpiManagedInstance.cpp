#include "CmpiManagedInstance.h"

#include "CmpiStatus.h"

namespace VRK {

ManagedInstanceHead::~ManagedInstanceHead() = default;

CmpiManagedInstance::~CmpiManagedInstance() = default;

void CmpiManagedInstance::invokeMethod(const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                       CmpiCpp::CmpiMethodResult&) {
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
}

CmpiCpp::CmpiInstance ManagedInstanceShortcuts::instanceWithPath(const CmpiCpp::CmpiObjectPath&) {
    return static_cast<CmpiManagedInstance*>(this)->getInstance();
}

bool ManagedInstanceShortcuts::startsFromHandedPath() const { return false; }

bool ManagedInstanceShortcuts::mayHavePath(const CmpiCpp::CmpiObjectPath&) const { return true; }

bool CmpiManagedInstance::keyMayBe(const CmpiCpp::CmpiObjectPath& path, const char* className,
                                   const char* key, const std::string& value) {
    if (!(path.getClassName() == CmpiCpp::CmpiName(className))) return true;
    try {
        const CmpiCpp::CmpiData data = path.getKey(key);
        // A key that is not text is left to the comparison of whole paths.
        if (data.getType() != CMPI_string && data.getType() != CMPI_chars) return true;
        return data.str() == value;
    } catch (const CmpiCpp::CmpiStatus&) {
        return false;  // no such key
    }
}

}  // namespace VRK
