// Small builders the base server's classes share: the broker wrapped for one
// object and a fresh object path on the local host.
#pragma once

#include <string>

#include "CmpiCpp.h"

namespace VRK {
namespace cim {

CmpiCpp::CmpiBroker broker();

// nameSpace:className with the host set to the local host name now.
CmpiCpp::CmpiObjectPath newPath(const std::string& nameSpace, const std::string& className);

}  // namespace cim
}  // namespace VRK
