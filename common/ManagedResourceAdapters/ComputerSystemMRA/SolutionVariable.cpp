#include "SolutionVariable.h"

#include <cstdio>

namespace VRK {

void readSolutionInfo(BMC_handle* handle, const Logger& logger, bool& read, bool& member, std::string& name) {
    unsigned char bytes[16] = {};
    uint16_t length = sizeof bytes;
    int rc = BMC_EV_get(handle, "ZKHRN11", bytes, &length);
    member = false;
    name.clear();
    if (rc == BMC_E_EV_NOT_FOUND) {
        read = true;
        return;
    }
    if (rc != 0) {
        logger.warn("reading ROM variable ZKHRN11 failed: %s", BMC_strerror(rc));
        read = false;
        return;
    }
    read = true;
    member = length >= 1 && (bytes[0] & 1) != 0;
    if (!member) return;
    char text[64];
    std::snprintf(text, sizeof text, "Nubrix Gridmont v%d.%d.%d", length > 1 ? bytes[1] : 0,
                  length > 2 ? bytes[2] : 0, length > 3 ? bytes[3] : 0);
    name = text;
}

}  // namespace VRK
