// The list of a provider's managed instances, in the order they were added,
// under a POSIX mutex, answering the object manager's instance and
// association requests from them.
//
// Ownership: the collection owns every instance given to createInstance()
// and deletes it when it is removed (deleteInstance), cleaned up (cleanup,
// invisible ones), cleared or when the collection is destroyed.  Delete an
// association before the ends it points at.
//
// Locking: every request operation and every list change holds the mutex
// for its whole run and calls the instances' getPath, getInstance,
// getClassName and getAssociatedPath(s) under it; an exception releases it.
// size() and getManagedInstance(index) take no lock: a caller that walks by
// index (instancesOf, InstancesOf.h) must make sure no list change
// (createInstance, deleteInstance, cleanup, clear) runs meanwhile on another
// thread, for instance by holding its provider mutex around both.  Lock
// order: provider mutex, then collection mutex.
//
// Invisible instances (CmpiManagedInstance::visible() false) are skipped by
// every query.  The paths of the stored instances are expected to differ
// from one another (each names one CIM object).
#pragma once

#include <pthread.h>

#include <atomic>
#include <string>
#include <unordered_map>
#include <vector>

#include "CmpiBroker.h"
#include "CmpiManagedInstance.h"
#include "CmpiName.h"
#include "CmpiObjectPath.h"
#include "CmpiResult.h"
#include "Logger.h"

namespace VRK {

class CmpiManagedInstanceCollection {
public:
    explicit CmpiManagedInstanceCollection(Logger& logger);
    ~CmpiManagedInstanceCollection();
    CmpiManagedInstanceCollection(const CmpiManagedInstanceCollection&) = delete;
    CmpiManagedInstanceCollection& operator=(const CmpiManagedInstanceCollection&) = delete;

    // Appends the instance; the collection owns it from now on.  True (false
    // for null).  When it throws (no memory for the list), the instance is
    // not stored and stays the caller's, to delete.
    bool createInstance(CmpiManagedInstance* instance);
    // Deletes the first instance whose getPath() equals `path` (host
    // included).  False, and nothing happens, when none does.
    bool deleteInstance(const CmpiCpp::CmpiObjectPath& path);
    // Deletes every invisible instance; the others keep their order.
    void cleanup();
    // Deletes every instance.
    void clear();

    // Number of stored instances, visible or not.  No lock.
    unsigned int size() const;
    // The stored instance at `index`, visible or not; null when `index` is
    // not below size().  No lock.
    CmpiManagedInstance* getManagedInstance(unsigned int index) const;
    // The first stored instance whose getPath() equals `path`, or null.  The
    // instance stays owned by the collection.
    CmpiManagedInstance* getManagedInstance(const CmpiCpp::CmpiObjectPath& path);

    // Visible instances whose class is the request's class (exact name, no
    // hierarchy) and whose path is in the request's namespace; property lists
    // are ignored.  Return the number delivered.
    int enumInstanceNames(CmpiCpp::CmpiObjectPathResult& result, const CmpiCpp::CmpiContext& context,
                          const CmpiCpp::CmpiObjectPath& path);
    int enumInstances(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& context,
                      const CmpiCpp::CmpiObjectPath& path, const char** properties);
    // Delivers the first visible instance whose getPath() equals `path` with
    // its host set to the local host name.  False, with nothing delivered,
    // when none does (the caller decides what to throw).
    bool getInstance(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& context,
                     const CmpiCpp::CmpiObjectPath& path, const char** properties);

    // Association requests.  Role and result-role filters, and property
    // lists on associators and references, are refused with CmpiStatus 7.
    // A far end that no stored instance has is fetched from the object
    // manager by an up-call, unless its class is one this collection holds:
    // such an end is skipped (an up-call would come back into this provider).
    // Return the number delivered.
    int associators(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& context,
                    const CmpiCpp::CmpiObjectPath& source, const CmpiCpp::CmpiName& assocClass,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                    const CmpiCpp::CmpiName& resultRole, const char** properties);
    int associatorNames(CmpiCpp::CmpiObjectPathResult& result, const CmpiCpp::CmpiContext& context,
                        const CmpiCpp::CmpiObjectPath& source, const CmpiCpp::CmpiName& assocClass,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        const CmpiCpp::CmpiName& resultRole);
    int references(CmpiCpp::CmpiInstanceResult& result, const CmpiCpp::CmpiContext& context,
                   const CmpiCpp::CmpiObjectPath& source, const CmpiCpp::CmpiName& resultClass,
                   const CmpiCpp::CmpiName& role, const char** properties);
    int referenceNames(CmpiCpp::CmpiObjectPathResult& result, const CmpiCpp::CmpiContext& context,
                       const CmpiCpp::CmpiObjectPath& source, const CmpiCpp::CmpiName& resultClass,
                       const CmpiCpp::CmpiName& role);

private:
    struct FarEnd;
    CmpiManagedInstance* _find(const CmpiCpp::CmpiObjectPath& path, bool visibleOnly);
    const std::vector<std::size_t>& _ofClass(const CmpiCpp::CmpiName& className);
    void _listChanged();
    bool _holdsClass(const CmpiCpp::CmpiName& className);
    std::vector<FarEnd> _farEnds(const CmpiCpp::CmpiObjectPath& source, const CmpiCpp::CmpiName& assocClass,
                                 const CmpiCpp::CmpiName& resultClass);
    std::vector<CmpiManagedInstance*> _referencing(const CmpiCpp::CmpiObjectPath& source,
                                                   const CmpiCpp::CmpiName& resultClass);
    void _refuseFilters(const CmpiCpp::CmpiName* role, const CmpiCpp::CmpiName* resultRole,
                        const char** properties, bool propertiesRefused);

    Logger _logger;
    pthread_mutex_t _mutex;
    std::vector<CmpiManagedInstance*> _instances;
    std::atomic<unsigned int> _count;
    // Class names as keys: hashed and compared without regard to case, as
    // CIM names compare, so a look-up takes the name as it is given.
    struct ClassNameHash {
        std::size_t operator()(const std::string& name) const { return CmpiCpp::CmpiName::hash(name); }
    };
    struct ClassNameEqual {
        bool operator()(const std::string& a, const std::string& b) const {
            return CmpiCpp::CmpiName::equal(a, b);
        }
    };
    template <class Value>
    using ByClass = std::unordered_map<std::string, Value, ClassNameHash, ClassNameEqual>;
    // Per class, the position of each path text, so a
    // lookup by path does not build every instance's path.  A hint only: a
    // hit is checked against the instance's getPath(), a miss falls back to
    // the scan, and a list change, or a hit that only the scan found, has
    // the class's index rebuilt on its next lookup.  Only instances of the
    // looked-up class are asked for their paths.
    ByClass<std::unordered_map<std::string, std::size_t>> _index;
    // Per class, the positions of its instances in list
    // order, visible or not, so a request for one class visits only its
    // own instances.  Built on the first lookup after a list change, from
    // one getClassName() of every instance.
    ByClass<std::vector<std::size_t>> _classes;
    bool _classesBuilt = false;
};

}  // namespace VRK
