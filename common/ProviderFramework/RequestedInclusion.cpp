/*
 * Checks the client's property list first and the instance's value second, and only then converts
 * that value to a bool.
 */
#include "RequestedInclusion.h"

#include <cstring>

namespace VRK {

std::optional<bool> requestedInclusion(const CmpiCpp::CmpiInstance& modified, const char** properties,
                                       Logger& logger) {
    if (properties) {
        logger.info("property list is NOT NULL");
        // An empty list ends the call before the instance is looked at, so a missing "Included" is
        // no error then.
        if (!properties[0]) return std::nullopt;
        if (std::strcmp(properties[0], "Included") != 0)
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "only \"Included\" can be modified");
    } else {
        logger.info("property list is NULL");
    }
    CmpiCpp::CmpiData value;
    try {
        value = modified.getProperty("Included");
    } catch (const CmpiCpp::CmpiStatus&) {
        // Replaces the status of the failed lookup, so the client gets invalid parameter.
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "\"Included\" is missing");
    }
    // Must precede the conversion below: nulls and boolean arrays are refused too.
    if (value.getType() != CMPI_boolean || value.isNull() || value.isArray()) {
        logger.info("data type is not boolean.  throw CmpiStatus error!");
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_INVALID_PARAMETER, "\"Included\" must be boolean");
    }
    return static_cast<bool>(value);
}

}  // namespace VRK
