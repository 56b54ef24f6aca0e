// Reads one event filter in a process of its own, as a restarted provider
// would: evfilter_probe ROOT mp|ps|eth|fc  prints "<result> <flags as 0/1>".
#include <cstdio>
#include <string>
#include <vector>

#include "SystemPaths.h"
#include "VRKEVFilters.h"

int main(int argc, char** argv) {
    if (argc != 3) return 64;
    VRK::sys::setRoot(argv[1]);
    std::string kind = argv[2];
    std::vector<bool> flags;
    int rc = 0;
    {
        const VRK::EVFiltersGuard guard;
        rc = kind == "mp"    ? VRK::VRKEVFilters::getMPEVFilter(&flags)
             : kind == "ps"  ? VRK::VRKEVFilters::getPSEVFilter(&flags)
             : kind == "eth" ? VRK::VRKEVFilters::getEthEVFilter(&flags)
                             : VRK::VRKEVFilters::getFcEVFilter(&flags);
    }
    std::string bits;
    for (bool b : flags) bits += b ? '1' : '0';
    std::printf("%d %s\n", rc, bits.c_str());
    return 0;
}
