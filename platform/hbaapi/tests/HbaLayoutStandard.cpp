// Compiled against the standard's header from Debian's libhbaapi-dev.
#include "HbaLayout.h"

#ifdef VRK_HAVE_STANDARD_HBAAPI
// The header uses struct tm without including <time.h>.
// clang-format off
#include <time.h>
#include <hbaapi.h>
// clang-format on

#include "HbaLayoutMacros.h"

std::vector<HbaLayoutEntry> standardHbaLayout() {
    return {
#include "HbaLayoutFields.inc"
    };
}
#else
std::vector<HbaLayoutEntry> standardHbaLayout() { return {}; }
#endif
