#include "FCHBAPortValues.h"

namespace VRK {

operationalStatus fcPortStatus(HBA_PORTSTATE state, std::string* text) {
    struct Row {
        HBA_PORTSTATE state;
        operationalStatus status;
        const char* text;
    };
    static const Row rows[] = {
        {HBA_PORTSTATE_ONLINE, OPSTATUS_OK, "OK Online"},
        {HBA_PORTSTATE_OFFLINE, OPSTATUS_STOPPED, "Stopped Offline"},
        {HBA_PORTSTATE_BYPASSED, OPSTATUS_STOPPED, "Stopped Bypassed"},
        {HBA_PORTSTATE_DIAGNOSTICS, OPSTATUS_STOPPED, "Stopped Diagnostics"},
        {HBA_PORTSTATE_LINKDOWN, OPSTATUS_STOPPED, "Stopped Link Down"},
        {HBA_PORTSTATE_ERROR, OPSTATUS_ERROR, "Error"},
        {HBA_PORTSTATE_LOOPBACK, OPSTATUS_STOPPED, "Stopped Diagnostics"},
    };
    for (const Row& r : rows)
        if (r.state == state) {
            if (text) *text = r.text;
            return r.status;
        }
    if (text) *text = "Unknown";
    return OPSTATUS_UNKNOWN;
}

std::string fcPortTypeText(HBA_PORTTYPE type) {
    switch (type) {
        case HBA_PORTTYPE_UNKNOWN:
            return "Unknown";
        case HBA_PORTTYPE_OTHER:
            return "Other";
        case HBA_PORTTYPE_NOTPRESENT:
            return "Not Present";
        case HBA_PORTTYPE_NPORT:
            return "Fabric";
        case HBA_PORTTYPE_NLPORT:
            return "Public Loop";
        case HBA_PORTTYPE_FLPORT:
            return "FL Port";
        case HBA_PORTTYPE_FPORT:
            return "Fabric Port";
        case HBA_PORTTYPE_EPORT:
            return "Fabric Expansion Port";
        case HBA_PORTTYPE_GPORT:
            return "Generic Fabric Port";
        case HBA_PORTTYPE_LPORT:
            return "Private Loop";
        case HBA_PORTTYPE_PTP:
            return "Point to Point";
        default:
            return "Unknown";
    }
}

uint64_t fcPortSpeedBitsPerSecond(HBA_PORTSPEED bits) {
    static const struct {
        HBA_PORTSPEED bit;
        uint64_t bitsPerSecond;
    } order[] = {
        {HBA_PORTSPEED_NOT_NEGOTIATED, 0},      {HBA_PORTSPEED_16GBIT, 16000000000ULL},
        {HBA_PORTSPEED_10GBIT, 10000000000ULL}, {HBA_PORTSPEED_8GBIT, 8000000000ULL},
        {HBA_PORTSPEED_4GBIT, 4000000000ULL},   {HBA_PORTSPEED_2GBIT, 2000000000ULL},
        {HBA_PORTSPEED_1GBIT, 1000000000ULL},
    };
    for (const auto& o : order)
        if (bits & o.bit) return o.bitsPerSecond;
    return 0;
}

}  // namespace VRK
