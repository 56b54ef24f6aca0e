#include "VRK_RKLLogEntry.h"

#include "LocalPath.h"
#include "RKLNames.h"
#include "VRKUtil.h"

namespace VRK {

VRK_RKLLogEntry::VRK_RKLLogEntry(Logger& logger, const std::string& nameSpace, RKLMRADataObject* entry,
                                 const std::string& systemModel, const std::string& hostName,
                                 const std::string& serialNumber, const std::string& productId, int osType)
    : _nameSpace(nameSpace),
      _logger(logger),
      _entry(entry),
      _systemModel(systemModel),
      _hostName(hostName),
      _serialNumber(serialNumber),
      _productId(productId),
      _osType(osType) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(rkl::entryClassName);
    _logger.info("cxtor()");
}

VRK_RKLLogEntry::~VRK_RKLLogEntry() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_RKLLogEntry::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, rkl::entryClassName);
    std::string id;
    if (_entry->getRecordID(id) == 0) path.addKey("InstanceID", rkl::entryIdPrefix + id);
    return path;
}

CmpiCpp::CmpiInstance VRK_RKLLogEntry::getInstance() {
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    std::string id, raw, description;
    int created = 0, updated = 0, severity = 0, count = 0;
    const bool hasId = _entry->getRecordID(id) == 0;
    if (hasId) {
        instance.addProperty("InstanceID", rkl::entryIdPrefix + id);
        instance.addProperty("RecordID", id);
    }
    if (_entry->getCreationTime(created) == 0)
        instance.addProperty("CreationTimestamp",
                             CmpiCpp::makeCmpiDateTime(broker, static_cast<time_t>(created)));
    if (_entry->getUpdateTime(updated) == 0)
        instance.addProperty("UpdateTimestamp",
                             CmpiCpp::makeCmpiDateTime(broker, static_cast<time_t>(updated)));
    if (_entry->getRawData(raw) == 0) instance.addProperty("RawData", VRKUtil::stringToUint8Array(raw));
    if (_entry->getSeverity(severity) == 0)
        instance.addProperty("Severity", static_cast<unsigned short>(severity & 0xffff));
    if (_entry->getOccurrenceCount(count) == 0)
        instance.addProperty("OccurrenceCount", static_cast<unsigned int>(count));
    if (_entry->getDescription(description) == 0) instance.addProperty("Description", description);
    const std::string elementName = std::string("RKL record log entry ") + (hasId ? id : std::string());
    instance.addProperty("LogInstanceID", rkl::logInstanceId);
    instance.addProperty("LogName", rkl::logName);
    instance.addProperty("ElementName", elementName);
    instance.addProperty("Caption", elementName);
    instance.addProperty("RecordDataType", static_cast<unsigned short>(3));
    instance.addProperty("MajorClass", static_cast<unsigned short>(18));
    instance.addProperty("MinorClass", static_cast<unsigned short>(2));
    instance.addProperty("OSType", static_cast<unsigned short>(_osType));
    instance.addProperty("SystemSerialNumber", _serialNumber);
    instance.addProperty("SystemProductID", _productId);
    instance.addProperty("SystemModel", _systemModel);
    instance.addProperty("SystemName", _hostName);
    instance.addProperty("VendorID", static_cast<unsigned short>(3));
    instance.addProperty("ServerHardwareArchitecture", static_cast<unsigned short>(10));
    instance.addProperty("LoggerType", static_cast<unsigned short>(2));
    return instance;
}

CmpiCpp::CmpiName VRK_RKLLogEntry::getClassName() { return CmpiCpp::CmpiName(rkl::entryClassName); }

}  // namespace VRK
