// A planted flash library: its entry marks the call.
#include "PlantedMark.h"

extern "C" int esxi_flash(int, char**) {
    mark("called");
    return 0;
}
