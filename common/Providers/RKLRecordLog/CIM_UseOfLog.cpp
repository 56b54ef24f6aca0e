#include "CIM_UseOfLog.h"

#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

CIM_UseOfLog::CIM_UseOfLog(Logger& logger, const std::string& nameSpace, const std::string& className,
                           const CmpiCpp::CmpiObjectPath& logPath)
    : _logger(logger), _nameSpace(nameSpace), _className(className), _logPath(logPath) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
}

CmpiCpp::CmpiObjectPath CIM_UseOfLog::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, _className);
    path.addKey("Antecedent", _logPath);
    path.addKey("Dependent", VRKUtil::getComputerSystemPath());
    return path;
}

CmpiCpp::CmpiInstance CIM_UseOfLog::getInstance() {
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("Antecedent", _logPath);
    instance.addProperty("Dependent", VRKUtil::getComputerSystemPath());
    return instance;
}

CmpiCpp::CmpiName CIM_UseOfLog::getClassName() { return CmpiCpp::CmpiName(_className); }

CmpiCpp::CmpiObjectPath CIM_UseOfLog::getAssociatedPath(const CmpiCpp::CmpiObjectPath& source) {
    CmpiCpp::CmpiObjectPath system = VRKUtil::getComputerSystemPath();
    if (source == _logPath) return system;
    if (source == system) return _logPath;
    return CmpiCpp::makeCmpiObjectPath(localBroker());
}

}  // namespace VRK
