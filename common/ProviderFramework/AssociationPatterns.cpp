#include "AssociationPatterns.h"

#include "VRKUtil.h"

namespace VRK {

TwoEndAssociation::TwoEndAssociation(Logger& logger, const std::string& nameSpace,
                                     const std::string& className, const std::string& firstRole,
                                     const AssociationEnd& first, const std::string& secondRole,
                                     const AssociationEnd& second, unsigned logLines)
    : _logLines(logLines),
      _nameSpace(nameSpace),
      _logger(logger),
      _className(className),
      _firstRole(firstRole),
      _secondRole(secondRole),
      _first(first),
      _second(second) {
    const bool construction = _logs(AssociationLog::Construction);
    const bool beforeSuffix = _logs(AssociationLog::ConstructionBeforeSuffix);
    if (construction && beforeSuffix) _logger.info("cxtor()");
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    if (construction && !beforeSuffix) _logger.info("cxtor()");
}

TwoEndAssociation::~TwoEndAssociation() {
    if (_logs(AssociationLog::Construction)) _logger.info("dxtor()");
}

CmpiCpp::CmpiObjectPath TwoEndAssociation::getPath() {
    if (_logs(AssociationLog::PathAndInstance)) _logger.info("getPath()");
    CmpiCpp::CmpiObjectPath path =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(VRKUtil::getBroker()), _nameSpace, _className);
    path.setHost(VRKUtil::getHostName());
    path.addKey(_firstRole, _first.path());
    path.addKey(_secondRole, _second.path());
    return path;
}

CmpiCpp::CmpiInstance TwoEndAssociation::getInstance() {
    if (_logs(AssociationLog::PathAndInstance)) _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance =
        CmpiCpp::makeCmpiInstance(CmpiCpp::CmpiBroker(VRKUtil::getBroker()), getPath());
    instance.addProperty(_firstRole, _first.path());
    instance.addProperty(_secondRole, _second.path());
    return instance;
}

CmpiCpp::CmpiName TwoEndAssociation::getClassName() { return CmpiCpp::CmpiName(_className); }

CmpiCpp::CmpiObjectPath TwoEndAssociation::getAssociatedPath(const CmpiCpp::CmpiObjectPath& source) {
    if (_logs(AssociationLog::FarEnd)) _logger.info("getAssociatedPath()");
    // An end of another class cannot equal the source; its path is built
    // only when the classes agree.
    const CmpiCpp::CmpiName sourceClass = source.getClassName();
    const auto is = [&](const AssociationEnd& end) {
        return end.className() == sourceClass && end.mayHavePath(source) && source == end.path();
    };
    if (is(_first)) return _second.path();
    if (is(_second)) return _first.path();
    // Most associations of a collection touch neither end: their answer is
    // a path without an object, which is empty() at no cost.
    return CmpiCpp::CmpiObjectPath();
}

}  // namespace VRK
