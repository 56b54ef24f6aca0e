/*
 * Builds a broker wrapper and object paths on demand and keeps no state; newPath calls broker()
 * for each path it makes.
 */
#include "CimValues.h"

#include "VRKUtil.h"

namespace VRK {
namespace cim {

CmpiCpp::CmpiBroker broker() { return CmpiCpp::CmpiBroker(VRKUtil::getBroker()); }

CmpiCpp::CmpiObjectPath newPath(const std::string& nameSpace, const std::string& className) {
    CmpiCpp::CmpiObjectPath path = CmpiCpp::makeCmpiObjectPath(broker(), nameSpace, className);
    path.setHost(VRKUtil::getHostName());
    return path;
}

}  // namespace cim
}  // namespace VRK
