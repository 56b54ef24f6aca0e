// The two-ended association patterns every association class follows.
//
// An association class derives from one of the patterns, passes its logger,
// namespace and CIM class name, and its two ends in role order: the first
// role is the key that comes first in the object path and the property that
// comes first in the instance.  The pattern
// - extends the logger's source by ":" and the class name and, unless the
//   class leaves AssociationLog::Construction out of its log lines, logs
//   "cxtor()" (and "dxtor()" when destroyed);
// - builds getPath() in the namespace, with the local host name as host and
//   the two reference keys in role order;
// - builds getInstance() from getPath() with the two reference properties in
//   the same order; a class with properties of its own overrides
//   getInstance(), calls the pattern's and adds them;
// - answers instanceWithPath(path) through getInstance(), whose pattern part
//   then starts from the path handed in, unless the log takes informational
//   lines (see getInstance() for why);
// - answers getAssociatedPath() with the other end's path, or an empty path
//   when the source is neither end;
// - writes the trace lines the class asks for (AssociationLog).
//
// Ends:
// - InstanceInstanceAssociation: both ends are managed instances of the same
//   collection, held without ownership; an end's path is its getPath() at
//   the time of the call, so the association follows changes of the end at
//   once.  The collection must delete the association no later than either
//   end.
// - PathPathAssociation: both ends are object paths copied at construction
//   (host and keys of that moment).
// - PathInstanceAssociation: any mix of the two (one copied path, one
//   managed instance).
#pragma once

#include <string>

#include "CmpiManagedInstanceAssociation.h"
#include "Logger.h"

namespace VRK {

// The lines an association class writes besides its data, combined with |
// and given as the pattern's last constructor argument.
namespace AssociationLog {
// "cxtor()" when made, "dxtor()" when destroyed (the default).
inline constexpr unsigned Construction = 1;
// "getPath()" and "getInstance()" on entry of those operations.
inline constexpr unsigned PathAndInstance = 2;
// "getAssociatedPath()" on entry of every far-end lookup.
inline constexpr unsigned FarEnd = 4;
// With Construction: "cxtor()" is written through the provider's log source
// alone, before the class name is appended ("dxtor()" still carries it).
inline constexpr unsigned ConstructionBeforeSuffix = 8;
// Construction and all three trace lines.
inline constexpr unsigned Traces = Construction | PathAndInstance | FarEnd;
}  // namespace AssociationLog

// One end of a two-ended association: a managed instance held by pointer
// (not owned) or a copied object path.
class AssociationEnd {
public:
    AssociationEnd(CmpiManagedInstance* instance) : _instance(instance) {}
    AssociationEnd(const CmpiCpp::CmpiObjectPath& path) : _instance(nullptr), _path(path) {}

    // The end's path now.
    CmpiCpp::CmpiObjectPath path() const { return _instance ? _instance->getPath() : _path; }
    // The end's class, without building its path.
    CmpiCpp::CmpiName className() const {
        return _instance ? _instance->getClassName() : _path.getClassName();
    }
    // False only when `source` cannot be the end's path (see
    // CmpiManagedInstance::mayHavePath); a path end rules nothing out.
    bool mayHavePath(const CmpiCpp::CmpiObjectPath& source) const {
        return !_instance || _instance->mayHavePath(source);
    }
    // The managed instance, or null for a path end.
    CmpiManagedInstance* instance() const { return _instance; }

private:
    CmpiManagedInstance* _instance;
    CmpiCpp::CmpiObjectPath _path;
};

class TwoEndAssociation : public CmpiManagedInstanceAssociation {
public:
    TwoEndAssociation(Logger& logger, const std::string& nameSpace, const std::string& className,
                      const std::string& firstRole, const AssociationEnd& first,
                      const std::string& secondRole, const AssociationEnd& second,
                      unsigned logLines = AssociationLog::Construction);
    ~TwoEndAssociation() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiInstance instanceWithPath(const CmpiCpp::CmpiObjectPath& path) override;
    bool startsFromHandedPath() const override { return true; }
    CmpiCpp::CmpiName getClassName() override;
    CmpiCpp::CmpiObjectPath getAssociatedPath(const CmpiCpp::CmpiObjectPath& source) override;

    const AssociationEnd& firstEnd() const { return _first; }
    const AssociationEnd& secondEnd() const { return _second; }

protected:
    bool _logs(unsigned line) const { return (_logLines & line) != 0; }

    const unsigned _logLines;
    std::string _nameSpace;
    Logger _logger;

private:
    const std::string _className;
    const std::string _firstRole;
    const std::string _secondRole;
    const AssociationEnd _first;
    const AssociationEnd _second;
};

class InstanceInstanceAssociation : public TwoEndAssociation {
public:
    InstanceInstanceAssociation(Logger& logger, const std::string& nameSpace, const std::string& className,
                                const std::string& firstRole, CmpiManagedInstance* first,
                                const std::string& secondRole, CmpiManagedInstance* second,
                                unsigned logLines = AssociationLog::Construction)
        : TwoEndAssociation(logger, nameSpace, className, firstRole, first, secondRole, second, logLines) {}
};

class PathPathAssociation : public TwoEndAssociation {
public:
    PathPathAssociation(Logger& logger, const std::string& nameSpace, const std::string& className,
                        const std::string& firstRole, const CmpiCpp::CmpiObjectPath& first,
                        const std::string& secondRole, const CmpiCpp::CmpiObjectPath& second,
                        unsigned logLines = AssociationLog::Construction)
        : TwoEndAssociation(logger, nameSpace, className, firstRole, first, secondRole, second, logLines) {}
};

class PathInstanceAssociation : public TwoEndAssociation {
public:
    PathInstanceAssociation(Logger& logger, const std::string& nameSpace, const std::string& className,
                            const std::string& firstRole, const AssociationEnd& first,
                            const std::string& secondRole, const AssociationEnd& second,
                            unsigned logLines = AssociationLog::Construction)
        : TwoEndAssociation(logger, nameSpace, className, firstRole, first, secondRole, second, logLines) {}
};

}  // namespace VRK
