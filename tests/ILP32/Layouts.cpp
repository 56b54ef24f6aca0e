// Compiled for the 32-bit target ABI (-m32) only: the static_asserts in these
// headers pin the sizes and offsets the peers on the target rely on.
#include "ArrayDriverRequests.h"
#include "MPTypes.h"
#include "SMIFCommands.h"
#include "VRKFcHbaApi.h"
#include "VRKPhysloc.h"
#include "vorbmc.h"

static_assert(sizeof(void*) == 4, "built for the 32-bit target");
