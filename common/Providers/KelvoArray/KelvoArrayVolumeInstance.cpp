/*
 * Finds a volume again by the serial number copied at construction, in the controller's stored
 * list as it stands at each call, so an instance can outlive its volume and callers must handle
 * its absence.
 */
#include "KelvoArrayVolumeInstance.h"

#include <vector>

#include "CmpiCpp.h"
#include "KelvoArrayController.h"

namespace VRK {
namespace kelvoarray {

namespace {
const char notFound[] = "getInstance, findLogicalDiskInVector could not find logical based on serial #";
}

VolumeInstance::VolumeInstance(Logger& logger, const std::string& nameSpace, const char* className,
                               int controllerNumber, const KelvoArrayLogicalDisk* disk,
                               KelvoArrayController* controller)
    : ControllerInstance(logger, nameSpace, className, controllerNumber, controller),
      _serialNumber(disk->getSerialNumber()) {}

bool VolumeInstance::findVolume(KelvoArrayLogicalDisk& found, int* index) const {
    // The entry is copied inside the callback, because the list reference is meant for use only
    // during the read. When nothing matches, found is left untouched and the index is negative.
    const int at = _controller->readLastLogicalDisks([&](const std::vector<KelvoArrayLogicalDisk>& volumes) {
        const int i = findLogicalDiskInVector(_serialNumber, volumes);
        if (i >= 0) found = volumes[static_cast<std::size_t>(i)];
        return i;
    });
    if (index) *index = at;
    return at >= 0;
}

KelvoArrayLogicalDisk VolumeInstance::volumeOrFail(int* index) const {
    KelvoArrayLogicalDisk found;
    if (!findVolume(found, index)) {
        _logger.error("%s", notFound);
        throw CmpiCpp::CmpiStatus(100, notFound);
    }
    return found;
}

Redundancy redundancyOf(int tolerance, int highest) {
    // data and package redundancy of tolerances 1 to 11
    static const unsigned short rows[][2] = {{1, 0}, {2, 1}, {2, 1}, {1, 1}, {1, 1}, {2, 1},
                                             {1, 2}, {1, 2}, {1, 2}, {2, 1}, {2, 1}};
    Redundancy r;
    // highest must not exceed 11, the number of rows. Tolerance 7 reads row 6 and gives data 1,
    // package 2; tolerance 10 with highest 9 returns known as false.
    if (tolerance < 1 || tolerance > highest) return r;
    r.known = true;
    r.data = rows[tolerance - 1][0];
    r.package = rows[tolerance - 1][1];
    return r;
}

}  // namespace kelvoarray
}  // namespace VRK
