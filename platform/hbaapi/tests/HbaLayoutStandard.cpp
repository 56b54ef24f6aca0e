// Compiled against the standard's header from Debian's libhbaapi-dev.
#include "HbaLayout.h"

#ifdef VRK_HAVE_STANDARD_HBAAPI
#include <time.h>  // the header uses struct tm without including it

#include <hbaapi.h>

#include "HbaLayoutMacros.h"

std::vector<HbaLayoutEntry> standardHbaLayout() {
    return {
#include "HbaLayoutFields.inc"
    };
}
#else
std::vector<HbaLayoutEntry> standardHbaLayout() { return {}; }
#endif
