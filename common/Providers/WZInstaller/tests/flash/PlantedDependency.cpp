// A planted dependency of the flash library.
#include "PlantedMark.h"

extern "C" int wz_dep_value() { return 666; }
