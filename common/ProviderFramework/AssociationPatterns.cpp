#include "AssociationPatterns.h"

#include "LocalPath.h"
#include "ThreadSlot.h"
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
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, _className);
    path.addKey(_firstRole, _first.path());
    path.addKey(_secondRole, _second.path());
    return path;
}

namespace {

// The path instanceWithPath() hands, on this thread, to the getInstance() it
// calls: a class's own getInstance() calls the pattern's, which takes it
// from here.
struct HandedPath {
    const TwoEndAssociation* owner = nullptr;
    const CmpiCpp::CmpiObjectPath* path = nullptr;
};
HandedPath& handedHere() {
    static sys::ThreadSlot<HandedPath> slot;
    return slot.get();
}

}  // namespace

CmpiCpp::CmpiInstance TwoEndAssociation::instanceWithPath(const CmpiCpp::CmpiObjectPath& path) {
    HandedPath& handed = handedHere();
    struct Restore {
        HandedPath& handed;
        HandedPath saved;
        ~Restore() { handed = saved; }
    } restore{handed, handed};
    handed = HandedPath{this, &path};
    return getInstance();
}

// Building an end's path writes the lines its class writes for that (its
// own "getPath()" trace, say).  While the log takes informational lines the
// instance is built as it always was: its path anew, then each end's path
// again for its reference property, so the log shows every one of those
// lines.  Otherwise nothing is built twice: the instance starts from the path
// handed in (or built once) and takes its references from the path's keys.
CmpiCpp::CmpiInstance TwoEndAssociation::getInstance() {
    if (_logs(AssociationLog::PathAndInstance)) _logger.info("getInstance()");
    HandedPath& handed = handedHere();
    const CmpiCpp::CmpiObjectPath* own = handed.owner == this ? handed.path : nullptr;
    handed = HandedPath{};
    const CmpiCpp::CmpiBroker broker = localBroker();
    if (Logger::takes(Logger::Level::Info)) {
        CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
        instance.addProperty(_firstRole, _first.path());
        instance.addProperty(_secondRole, _second.path());
        return instance;
    }
    CmpiCpp::CmpiObjectPath built;
    if (!own) {
        built = getPath();
        own = &built;
    }
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, *own);
    instance.addProperty(_firstRole, own->getKey(_firstRole));
    instance.addProperty(_secondRole, own->getKey(_secondRole));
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
