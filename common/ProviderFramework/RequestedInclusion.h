// The "Included" value of a client's ModifyInstance of a membership.
#pragma once

#include <optional>

#include "CmpiCpp.h"
#include "Logger.h"

namespace VRK {

// The flag the client asks for.  None when the property list names nothing
// (the request changes nothing).  Throws CmpiStatus 4 (invalid parameter)
// when the list does not start with "Included", or when "Included" is
// missing from the instance or not a boolean.  No property list at all
// means "Included" is meant.
std::optional<bool> requestedInclusion(const CmpiCpp::CmpiInstance& modified, const char** properties,
                                       Logger& logger);

}  // namespace VRK
