#include "MPMRA.h"

#include <new>

#include "Devices.h"
#include "MPMRASMIF.h"
#include "MPMRAVorbmc.h"

const char* const MP_DEVICE_PATH = "/dev/qzlumo-d0ccb";

int MPMRA::getFirstData(MPMRADataObject* data) {
    if (!data) return 3;
    _records.clear();
    _gather(_records);
    _next = 0;
    return getNextData(data);
}

int MPMRA::getNextData(MPMRADataObject* data) {
    if (!data) return 3;
    if (_next >= _records.size()) return 2;
    *data = _records[_next++];
    return 0;
}

MPMRA* mpMRAFactory(Logger& logger) {
    if (VRK::sys::deviceExists(MP_DEVICE_PATH)) return new (std::nothrow) MPMRASMIF(logger);
    return new (std::nothrow) MPMRAVorbmc(logger);
}
