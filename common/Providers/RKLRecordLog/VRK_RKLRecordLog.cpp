#include "VRK_RKLRecordLog.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "RKLNames.h"
#include "VRKUtil.h"

namespace VRK {

VRK_RKLRecordLog::VRK_RKLRecordLog(Logger& logger, const std::string& nameSpace, long timeOfLastChange,
                                   unsigned long long recordCount, int highestSeverity)
    : _nameSpace(nameSpace),
      _logger(logger),
      _timeOfLastChange(timeOfLastChange),
      _recordCount(recordCount),
      _highestSeverity(highestSeverity) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(rkl::logClassName);
    _logger.info("cxtor()");
}

VRK_RKLRecordLog::~VRK_RKLRecordLog() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_RKLRecordLog::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, rkl::logClassName);
    path.addKey("InstanceID", rkl::logInstanceId);
    return path;
}

CmpiCpp::CmpiInstance VRK_RKLRecordLog::getInstance() {
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    unsigned short status = 2;
    const char* text = "RKL log has no critical or degraded events";
    if (_highestSeverity > 4) {
        status = 6;
        text = "RKL log has at least one critical event";
    } else if (_highestSeverity == 4) {
        status = 3;
        text = "RKL log has at least one degraded event";
    }
    instance.addProperty("InstanceID", rkl::logInstanceId);
    instance.addProperty("Caption", rkl::logName);
    instance.addProperty("Description", rkl::logDescription);
    instance.addProperty("ElementName", rkl::logName);
    instance.addProperty("Name", rkl::logName);
    instance.addProperty("MaxNumberOfRecords", 0ULL);
    instance.addProperty("LogState", static_cast<unsigned short>(2));
    instance.addProperty("OverwritePolicy", static_cast<unsigned short>(2));
    instance.addProperty("RequestedState", static_cast<unsigned short>(5));
    instance.addProperty("EnabledState", static_cast<unsigned short>(2));
    instance.addProperty("OperationalStatus", uint16Array(broker, {status}));
    instance.addProperty("StatusDescriptions", stringArray(broker, {text}));
    instance.addProperty("HealthState", static_cast<unsigned short>(
                                            VRKUtil::opstatusToHealthState(opstatusFromUint16(status))));
    instance.addProperty("TimeOfLastChange",
                         CmpiCpp::makeCmpiDateTime(broker, static_cast<time_t>(_timeOfLastChange)));
    instance.addProperty("CurrentNumberOfRecords", _recordCount);
    return instance;
}

CmpiCpp::CmpiName VRK_RKLRecordLog::getClassName() { return CmpiCpp::CmpiName(rkl::logClassName); }

}  // namespace VRK
