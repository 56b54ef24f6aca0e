// The CMPI layout checks, compiled into the library for the build's own ABI.
#include "AbiLayout.h"
