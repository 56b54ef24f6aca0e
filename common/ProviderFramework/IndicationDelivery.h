// Handing a finished indication instance to the object manager.
#pragma once

#include <string>

#include "CmpiCpp.h"
#include "Logger.h"

namespace VRK {

// Delivers `instance` in `nameSpace` through the saved broker.  A failure
// the object manager reports is logged at error level ("indication send
// failure: %s") and not passed on: an event is never retried.
void deliverIndication(Logger& logger, const CmpiCpp::CmpiContext& context, const std::string& nameSpace,
                       const CmpiCpp::CmpiInstance& instance);

}  // namespace VRK
