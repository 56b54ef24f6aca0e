/*
 * Publishes a physical drive's error and usage counters as a CIM instance. getInstance looks the
 * drive up, takes one set of statistics from it, and copies that set through a table of property
 * names and values. Counters that the drive doesn't report are left out. getPath and getInstance
 * share _key, so the object path and the InstanceID property agree.
 */
#include "VRK_KAMediaAccessStatData.h"

#include <cstdint>

#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_KAMediaAccessStatData";
const char notFound[] =
    "getInstance,findPhysicalDiskInVector could not find drive based on serial # or location";
// All 64 bits set, 18446744073709551615, marks a counter without a value. Zero is a real count and
// is still published.
const uint64_t notReported = ~uint64_t{0};
}  // namespace

VRK_KAMediaAccessStatData::VRK_KAMediaAccessStatData(Logger& logger, const std::string& nameSpace,
                                                     int controllerNumber, KelvoArrayPhysicalDisk* disk,
                                                     KelvoArrayController* controller)
    : DriveInstance(logger, nameSpace, className, controllerNumber, disk, controller) {}

// Without a serial number the key carries the controller number, as the
// package's does: two controllers may each hold such a drive in one box
// and bay.
std::string VRK_KAMediaAccessStatData::_key() const { return std::string(className) + "-" + deviceKey(true); }

CmpiCpp::CmpiObjectPath VRK_KAMediaAccessStatData::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", _key());
    return path;
}

CmpiCpp::CmpiInstance VRK_KAMediaAccessStatData::getInstance() {
    CmpiCpp::CmpiInstance instance = newInstance(getPath());
    // The lookup comes before any drive data is read; when it fails, notFound supplies the message
    // and no instance is returned.
    const KelvoArrayPhysicalDisk d = driveOrFail(notFound);
    instance.addProperty("InstanceID", _key());
    // The sample interval is a zero-length interval, not a point in time: the final true selects
    // the interval form.
    instance.addProperty("SampleInterval", CmpiCpp::makeCmpiDateTime(localBroker(), 0ULL, true));
    instance.addProperty("ElementName", pathsToUserStr(d.getPaths(), d.getBay()));
    // The statistics are fetched once, so the whole table is filled from the same set of values.
    const KelvoArrayDiskStats s = d.getDiskStatistics();
    const struct {
        const char* name;
        uint64_t value;
    } counters[] = {
        {"AbortedCommands", s.abortedCommands},
        {"BadTargetErrors", s.badTargetErrors},
        {"ECCRecoveredReadErrors", s.eccRecoveredReadErrors},
        {"FormatErrors", s.formatErrors},
        {"HardReadErrors", s.hardReadErrors},
        {"HardWriteErrors", s.hardWriteErrors},
        {"HardwareErrors", s.hardwareErrors},
        {"HotPlugCount", s.hotPlugCount},
        {"MediaFailures", s.mediaFailures},
        {"NotReadyErrors", s.notReadyErrors},
        {"OtherTimeOuts", s.otherTimeOuts},
        {"SCSIBusFaults", s.scsiBusFaults},
        {"SectorsRead", s.sectorsRead},
        {"SectorsWritten", s.sectorsWritten},
        {"SeekCount", s.seekCount},
        {"SeekErrors", s.seekErrors},
        {"SpinUpErrors", s.spinUpErrors},
        {"DRQTimeOuts", s.drqTimeOuts},
        {"RetryRecoveredReadErrors", s.retryRecoveredReadErrors},
        {"RetryRecoveredWriteErrors", s.retryRecoveredWriteErrors},
        {"FailedReadRecovers", s.failedReadRecovers},
        {"FailedWriteRecovers", s.failedWriteRecovers},
        {"ServiceHours", s.serviceHours},
    };
    // A new counter needs only a row in the table. With hotPlugCount at 0 and seekErrors at all
    // ones, HotPlugCount is published as 0 and SeekErrors is absent. The cast gives addProperty
    // one definite integer type, since uint64_t is a different type on some platforms.
    for (const auto& c : counters)
        if (c.value != notReported) instance.addProperty(c.name, static_cast<unsigned long long>(c.value));
    return instance;
}

}  // namespace VRK
