#include "CmpiManagedInstanceCollection.h"

#include <exception>

#include "AutoMutex.h"
#include "CmpiMBService.h"
#include "CmpiManagedInstanceAssociation.h"
#include "CmpiManagedInstanceMultiAssociation.h"
#include "CmpiStatus.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

using CmpiCpp::CmpiInstance;
using CmpiCpp::CmpiName;
using CmpiCpp::CmpiObjectPath;
using CmpiCpp::CmpiStatus;

namespace {

// The association-class or result-class filter: empty lets everything pass;
// the class itself passes without asking the object manager.
bool passesClassFilter(const CmpiObjectPath& path, const CmpiName& filter) {
    if (filter.empty()) return true;
    if (path.getClassName() == filter) return true;
    return path.classPathIsA(localBroker(), filter);
}

// Runs one request: an exception is logged with the operation's name and
// passed on (the collection's lock is released by then).
template <class Body>
auto logged(const Logger& logger, const char* operation, Body body) -> decltype(body()) {
    try {
        return body();
    } catch (const CmpiStatus& status) {
        logger.error("%s exception: %s", operation, status.str().c_str());
        throw;
    } catch (const std::exception& e) {
        logger.error("%s exception: %s", operation, e.what());
        throw;
    }
}

void logDelivered(const Logger& logger, const char* operation, int delivered) {
    if (delivered > 0)
        logger.info("%s delivered: %d", operation, delivered);
    else
        logger.info("%s nothing to deliver", operation);
}

}  // namespace

// A far end found for an association request, with the association it came
// from (for the log line of an up-call).
struct CmpiManagedInstanceCollection::FarEnd {
    CmpiObjectPath association;
    CmpiObjectPath path;
};

CmpiManagedInstanceCollection::CmpiManagedInstanceCollection(Logger& logger) : _logger(logger), _count(0) {
    _logger.appendLogSource(":");
    _logger.appendLogSource("CmpiManagedInstanceCollection");
    _logger.info("cxtor()");
    pthread_mutex_init(&_mutex, nullptr);
}

CmpiManagedInstanceCollection::~CmpiManagedInstanceCollection() {
    _logger.info("dxtor()");
    for (CmpiManagedInstance* instance : _instances) delete instance;
    _instances.clear();
    pthread_mutex_destroy(&_mutex);
}

bool CmpiManagedInstanceCollection::createInstance(CmpiManagedInstance* instance) {
    if (!instance) return false;
    AutoMutex lock(&_mutex);
    _instances.push_back(instance);
    _listChanged();
    return true;
}

bool CmpiManagedInstanceCollection::deleteInstance(const CmpiObjectPath& path) {
    AutoMutex lock(&_mutex);
    const CmpiName className = path.getClassName();
    for (auto it = _instances.begin(); it != _instances.end(); ++it) {
        if ((*it)->getClassName() != className || !((*it)->getPath() == path)) continue;
        delete *it;
        _instances.erase(it);
        _listChanged();
        return true;
    }
    return false;
}

void CmpiManagedInstanceCollection::cleanup() {
    AutoMutex lock(&_mutex);
    std::vector<CmpiManagedInstance*> kept;
    kept.reserve(_instances.size());
    for (CmpiManagedInstance* instance : _instances) {
        if (instance->visible())
            kept.push_back(instance);
        else
            delete instance;
    }
    _instances.swap(kept);
    _listChanged();
}

void CmpiManagedInstanceCollection::clear() {
    AutoMutex lock(&_mutex);
    for (CmpiManagedInstance* instance : _instances) delete instance;
    _instances.clear();
    _listChanged();
}

// Caller holds the mutex.
void CmpiManagedInstanceCollection::_listChanged() {
    _count.store(static_cast<unsigned int>(_instances.size()));
    _index.clear();
    _classes.clear();
    _classesBuilt = false;
}

// Caller holds the mutex.
const std::vector<std::size_t>& CmpiManagedInstanceCollection::_ofClass(const CmpiName& className) {
    if (!_classesBuilt) {
        _classes.clear();
        for (std::size_t i = 0; i < _instances.size(); ++i)
            _classes[_instances[i]->getClassName().str()].push_back(i);
        _classesBuilt = true;
    }
    static const std::vector<std::size_t> none;
    auto found = _classes.find(className.str());
    return found == _classes.end() ? none : found->second;
}

unsigned int CmpiManagedInstanceCollection::size() const { return _count.load(); }

CmpiManagedInstance* CmpiManagedInstanceCollection::getManagedInstance(unsigned int index) const {
    return index < _instances.size() ? _instances[index] : nullptr;
}

// Caller holds the mutex.  Every stored instance has getClassName() equal
// to the class of its getPath(), so the scan builds only the paths of
// instances of the wanted class.
CmpiManagedInstance* CmpiManagedInstanceCollection::_find(const CmpiObjectPath& path, bool visibleOnly) {
    const CmpiName className = path.getClassName();
    const std::vector<std::size_t>& ofClass = _ofClass(className);
    auto byClass = _index.find(className.str());
    if (byClass == _index.end()) {
        byClass = _index.emplace(className.str(), std::unordered_map<std::string, std::size_t>()).first;
        for (std::size_t i : ofClass) byClass->second.emplace(_instances[i]->getPath().str(), i);
    }
    auto hit = byClass->second.find(path.str());
    if (hit != byClass->second.end()) {
        CmpiManagedInstance* instance = _instances[hit->second];
        if ((!visibleOnly || instance->visible()) && instance->getPath() == path) return instance;
    }
    for (std::size_t i : ofClass) {
        CmpiManagedInstance* instance = _instances[i];
        if (visibleOnly && !instance->visible()) continue;
        CmpiObjectPath own = instance->getPath();
        if (!(own == path)) continue;
        // Found only by the scan: unless the index already knows this
        // instance under its own text (the request was merely written
        // differently), its path has changed since the index was built.
        auto known = byClass->second.find(own.str());
        if (known == byClass->second.end() || known->second != i) _index.erase(byClass);
        return instance;
    }
    return nullptr;
}

bool CmpiManagedInstanceCollection::_holdsClass(const CmpiName& className) {
    return !_ofClass(className).empty();
}

CmpiManagedInstance* CmpiManagedInstanceCollection::getManagedInstance(const CmpiObjectPath& path) {
    try {
        AutoMutex lock(&_mutex);
        return _find(path, false);
    } catch (...) {
        _logger.error("getManagedInstance() exception");
        throw;
    }
}

int CmpiManagedInstanceCollection::enumInstanceNames(CmpiCpp::CmpiObjectPathResult& result,
                                                     const CmpiCpp::CmpiContext&,
                                                     const CmpiObjectPath& path) {
    int delivered = logged(_logger, "enumInstanceNames()", [&] {
        int n = 0;
        AutoMutex lock(&_mutex);
        const CmpiName className = path.getClassName();
        const CmpiName nameSpace = path.getNameSpace();
        for (std::size_t i : _ofClass(className)) {
            CmpiManagedInstance* instance = _instances[i];
            if (!instance->visible()) continue;
            CmpiObjectPath own = instance->getPath();
            if (own.getNameSpace() != nameSpace) continue;
            if (Logger::takes(Logger::Level::Info)) _logger.info("deliver: %s", own.str().c_str());
            result.deliver(own);
            ++n;
        }
        return n;
    });
    logDelivered(_logger, "enumInstanceNames()", delivered);
    return delivered;
}

int CmpiManagedInstanceCollection::enumInstances(CmpiCpp::CmpiInstanceResult& result,
                                                 const CmpiCpp::CmpiContext&, const CmpiObjectPath& path,
                                                 const char** properties) {
    if (properties) _logger.warn("property filters not supported! No exception.");
    int delivered = logged(_logger, "enumInstances()", [&] {
        int n = 0;
        AutoMutex lock(&_mutex);
        const CmpiName className = path.getClassName();
        const CmpiName nameSpace = path.getNameSpace();
        // While the log takes informational lines, every instance's path is
        // built first for its line; otherwise only for an instance that
        // starts from it: the others are made from their path by
        // getInstance() and need it once.
        const bool logged = Logger::takes(Logger::Level::Info);
        for (std::size_t i : _ofClass(className)) {
            CmpiManagedInstance* instance = _instances[i];
            if (!instance->visible()) continue;
            if (!logged && !instance->startsFromHandedPath()) {
                CmpiCpp::CmpiInstance made = instance->getInstance();
                if (made.getNameSpace() != nameSpace) continue;
                result.deliver(made);
                ++n;
                continue;
            }
            CmpiObjectPath own = instance->getPath();
            if (own.getNameSpace() != nameSpace) continue;
            if (logged) _logger.info("deliver: %s", own.str().c_str());
            result.deliver(instance->instanceWithPath(own));
            ++n;
        }
        return n;
    });
    logDelivered(_logger, "enumInstances()", delivered);
    return delivered;
}

bool CmpiManagedInstanceCollection::getInstance(CmpiCpp::CmpiInstanceResult& result,
                                                const CmpiCpp::CmpiContext&, const CmpiObjectPath& path,
                                                const char** properties) {
    if (Logger::takes(Logger::Level::Info)) _logger.info("getInstance() for path: %s", path.str().c_str());
    if (properties) _logger.warn("property filters not supported! No exception.");
    bool found = logged(_logger, "getInstance()", [&] {
        const CmpiObjectPath local = localPathOf(path);
        AutoMutex lock(&_mutex);
        CmpiManagedInstance* instance = _find(local, true);
        if (!instance) return false;
        result.deliver(instance->getInstance());
        return true;
    });
    if (!found) _logger.warn("instance not found");
    return found;
}

void CmpiManagedInstanceCollection::_refuseFilters(const CmpiName* role, const CmpiName* resultRole,
                                                   const char** properties, bool propertiesRefused) {
    if (role && !role->empty()) {
        _logger.warn("role filter not supported");
        throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "role filters not supported");
    }
    if (resultRole && !resultRole->empty()) {
        _logger.warn("resultRole filter not supported");
        throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "resultRole filters not supported");
    }
    if (propertiesRefused && properties) {
        _logger.warn("property filters not supported");
        throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "property filters not supported");
    }
}

// Caller holds the mutex.
std::vector<CmpiManagedInstanceCollection::FarEnd> CmpiManagedInstanceCollection::_farEnds(
    const CmpiObjectPath& source, const CmpiName& assocClass, const CmpiName& resultClass) {
    const CmpiObjectPath local = localPathOf(source);
    const CmpiName nameSpace = local.getNameSpace();
    std::vector<FarEnd> ends;
    auto consider = [&](const CmpiObjectPath& own, const CmpiObjectPath& far) {
        if (far.empty() || !passesClassFilter(own, assocClass)) return;
        if (!passesClassFilter(far, resultClass)) {
            if (Logger::takes(Logger::Level::Info))
                _logger.info("%s result class filter failed", far.str().c_str());
            return;
        }
        ends.push_back(FarEnd{own, far});
    };
    for (CmpiManagedInstance* instance : _instances) {
        if (!instance->visible()) continue;
        if (auto* association = dynamic_cast<CmpiManagedInstanceAssociation*>(instance)) {
            // Most associations do not touch the source; their own path is
            // built only for those that do.
            CmpiObjectPath far = association->getAssociatedPath(local);
            if (far.empty()) continue;
            CmpiObjectPath own = association->getPath();
            if (own.getNameSpace() != nameSpace) continue;
            consider(own, far);
        } else if (auto* multi = dynamic_cast<CmpiManagedInstanceMultiAssociation*>(instance)) {
            std::vector<CmpiObjectPath> far = multi->getAssociatedPaths(local);
            if (far.empty()) continue;
            CmpiObjectPath own = multi->getPath();
            for (const CmpiObjectPath& end : far) consider(own, end);
        }
    }
    return ends;
}

// Caller holds the mutex.
std::vector<CmpiManagedInstance*> CmpiManagedInstanceCollection::_referencing(const CmpiObjectPath& source,
                                                                              const CmpiName& resultClass) {
    const CmpiObjectPath local = localPathOf(source);
    const CmpiName nameSpace = local.getNameSpace();
    std::vector<CmpiManagedInstance*> found;
    for (CmpiManagedInstance* instance : _instances) {
        if (!instance->visible()) continue;
        if (auto* association = dynamic_cast<CmpiManagedInstanceAssociation*>(instance)) {
            if (association->getAssociatedPath(local).empty()) continue;
            CmpiObjectPath own = association->getPath();
            if (own.getNameSpace() != nameSpace) continue;
            if (passesClassFilter(own, resultClass)) found.push_back(instance);
        } else if (auto* multi = dynamic_cast<CmpiManagedInstanceMultiAssociation*>(instance)) {
            std::vector<CmpiObjectPath> far = multi->getAssociatedPaths(local);
            if (far.empty() || far.front().empty()) continue;
            if (passesClassFilter(multi->getPath(), resultClass)) found.push_back(instance);
        }
    }
    return found;
}

int CmpiManagedInstanceCollection::associators(CmpiCpp::CmpiInstanceResult& result,
                                               const CmpiCpp::CmpiContext& context,
                                               const CmpiObjectPath& source, const CmpiName& assocClass,
                                               const CmpiName& resultClass, const CmpiName& role,
                                               const CmpiName& resultRole, const char** properties) {
    _refuseFilters(&role, &resultRole, properties, true);
    int delivered = logged(_logger, "associators()", [&] {
        int n = 0;
        AutoMutex lock(&_mutex);
        for (const FarEnd& end : _farEnds(source, assocClass, resultClass)) {
            CmpiManagedInstance* held = _find(end.path, true);
            if (held) {
                result.deliver(held->getInstance());
                ++n;
                continue;
            }
            // An end of a class this provider serves cannot be had from the
            // object manager without calling back into this provider, which
            // waits for the lock held here.
            if (_holdsClass(end.path.getClassName())) {
                _logger.warn("%s references path %s, not found in this provider; skipped",
                             end.association.str().c_str(), end.path.str().c_str());
                continue;
            }
            _logger.info("%s references path %s, not owned by this provider. Performing Upcall",
                         end.association.str().c_str(), end.path.str().c_str());
            try {
                CmpiInstance far =
                    CmpiCpp::CmpiMBService(localBroker(), _logger).getInstance(context, end.path);
                result.deliver(far);
                ++n;
            } catch (const CmpiStatus& status) {
                _logger.warn("upcall failed!");
                _logger.info("%s", status.str().c_str());
            }
        }
        return n;
    });
    logDelivered(_logger, "associators()", delivered);
    return delivered;
}

int CmpiManagedInstanceCollection::associatorNames(CmpiCpp::CmpiObjectPathResult& result,
                                                   const CmpiCpp::CmpiContext&, const CmpiObjectPath& source,
                                                   const CmpiName& assocClass, const CmpiName& resultClass,
                                                   const CmpiName& role, const CmpiName& resultRole) {
    _refuseFilters(&role, &resultRole, nullptr, false);
    int delivered = logged(_logger, "associatorNames()", [&] {
        int n = 0;
        AutoMutex lock(&_mutex);
        for (const FarEnd& end : _farEnds(source, assocClass, resultClass)) {
            result.deliver(end.path);
            ++n;
        }
        return n;
    });
    logDelivered(_logger, "associatorNames()", delivered);
    return delivered;
}

int CmpiManagedInstanceCollection::references(CmpiCpp::CmpiInstanceResult& result,
                                              const CmpiCpp::CmpiContext&, const CmpiObjectPath& source,
                                              const CmpiName& resultClass, const CmpiName& role,
                                              const char** properties) {
    _refuseFilters(&role, nullptr, properties, true);
    int delivered = logged(_logger, "references()", [&] {
        int n = 0;
        AutoMutex lock(&_mutex);
        for (CmpiManagedInstance* association : _referencing(source, resultClass)) {
            result.deliver(association->getInstance());
            ++n;
        }
        return n;
    });
    logDelivered(_logger, "references()", delivered);
    return delivered;
}

int CmpiManagedInstanceCollection::referenceNames(CmpiCpp::CmpiObjectPathResult& result,
                                                  const CmpiCpp::CmpiContext&, const CmpiObjectPath& source,
                                                  const CmpiName& resultClass, const CmpiName& role) {
    _refuseFilters(&role, nullptr, nullptr, false);
    int delivered = logged(_logger, "referenceNames()", [&] {
        int n = 0;
        AutoMutex lock(&_mutex);
        for (CmpiManagedInstance* association : _referencing(source, resultClass)) {
            result.deliver(association->getPath());
            ++n;
        }
        return n;
    });
    logDelivered(_logger, "referenceNames()", delivered);
    return delivered;
}

}  // namespace VRK
