// The provider base every plug-in's provider class derives from: each face
// it has hands its requests to the provider's CmpiManagedInstanceCollection
// after one preparation step, so a provider class holds only its instance
// factory, its methods, its worker and what it does differently.
//
// The faces are mixed onto CollectionProviderCore, which holds the logger,
// the collection and the steps every face shares:
//
//   CollectionProvider                       instance, association, indication, method
//   CollectionProviderWithoutIndications     instance, association, method
//   InstanceFace<IndicationFace<CollectionProviderCore>>   any other set
//
// What a face does by default:
// - instance: enumerations and get go to the collection (a get that finds
//   nothing is CmpiStatus 6); create, modify, delete and query keep the
//   wrapper's "not supported";
// - association: the four requests go to the collection;
// - indication: authorizeFilter, mustPoll, activateFilter and
//   deactivateFilter are prepared like a request; activateFilter and
//   enableIndications switch indications on, disableIndications off
//   (deactivating a filter leaves them on);
// - method: "PerformWork" delivers what performWork() returns; any other
//   method goes to invokeOtherMethod(), by default to the managed instance
//   at the request's path (CmpiStatus 17 when there is none).
//
// Every request of the instance and association faces and the four filter
// calls run through serve(): prepare(), then the collection.  Methods and
// the two indication switches are not prepared.
//
// A provider that holds a mutex of its own around its requests leaves the
// filter calls out of it (isFilterCall): they read no managed instance, and
// a worker pass that holds the mutex across its event deliveries would
// otherwise make a client's subscription wait for the whole pass.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "CmpiCpp.h"
#include "CmpiManagedInstanceCollection.h"
#include "FrameworkNames.h"
#include "InstancesOf.h"
#include "Logger.h"

namespace VRK {

// Whether `operation`, as serve() gets it, is one of the four filter calls
// of the indication face (authorizeFilter, mustPoll, activateFilter,
// deactivateFilter) rather than an instance or association request.
bool isFilterCall(const char* operation);

class CollectionProviderCore : public virtual CmpiCpp::CmpiProvider {
public:
    ~CollectionProviderCore() override;

    // The broker saved at construction (VRKUtil::getBroker()).
    CmpiCpp::CmpiBroker getBroker() override;
    // NEVER_UNLOAD, the answer of most of the suite's providers.
    int unloadOK(const CmpiCpp::CmpiContext& context) override;

protected:
    // Saves the broker with VRKUtil::setBroker and copies the logger; the
    // collection logs through the copy.
    CollectionProviderCore(const CmpiCpp::CmpiBroker& broker, Logger& logger);

    using RequestBody = std::function<void()>;

    // Runs one request of a face: prepare(), then `body`, which answers it
    // from the collection.  `operation` is the face operation's name.  A
    // provider that holds a mutex of its own around every request, or logs
    // every request, overrides this and calls it inside.
    virtual void serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                       const char* operation, const RequestBody& body);
    // The step before a request reaches the collection; `path` is the
    // request's.  Default: fillIfEmpty().
    virtual void prepare(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path);
    // The instance factory: adds the provider's managed instances to the
    // collection.  Default: nothing (for a provider that fills its collection
    // in its constructor).
    virtual void fillCollection(const CmpiCpp::CmpiContext& context);
    // Runs fillCollection() when the collection holds no instance, under the
    // fill mutex, so concurrent first requests fill it once.
    void fillIfEmpty(const CmpiCpp::CmpiContext& context);

    // The managed instance at `path` (host taken as the local host name)
    // answers the method; CmpiStatus 17 when the collection has none there.
    void invokeOnInstance(const CmpiCpp::CmpiObjectPath& path, const CmpiCpp::CmpiName& method,
                          const CmpiCpp::CmpiArgs& inArgs, CmpiCpp::CmpiMethodResult& result);

    Logger _logger;
    // Walked with instancesOf<T>(_collection) (InstancesOf.h).
    CmpiManagedInstanceCollection _collection;

private:
    std::mutex _fillMutex;
};

// A provider member that deletes the collection's instances when it goes.
// The collection belongs to the provider's base, so without this guard the
// instances go last, after every member of the provider.  Where they must
// go before some members (a data library they point into), the guard is
// declared after those members: the instances then go before them, also
// when the constructor fails after the instance factory has made some.
class InstancesGuard {
public:
    explicit InstancesGuard(CmpiManagedInstanceCollection& collection) : _collection(collection) {}
    ~InstancesGuard() { _collection.clear(); }
    InstancesGuard(const InstancesGuard&) = delete;
    InstancesGuard& operator=(const InstancesGuard&) = delete;

private:
    CmpiManagedInstanceCollection& _collection;
};

template <class Base>
class InstanceFace : public Base, public CmpiCpp::CmpiInstanceProvider {
public:
    using Base::Base;

    void enumInstanceNames(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                           CmpiCpp::CmpiObjectPathResult& result) override {
        this->serve(context, path, "enumInstanceNames",
                    [&] { this->_collection.enumInstanceNames(result, context, path); });
    }
    void enumInstances(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                       const char** properties, CmpiCpp::CmpiInstanceResult& result) override {
        this->serve(context, path, "enumInstances",
                    [&] { this->_collection.enumInstances(result, context, path, properties); });
    }
    void getInstance(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override {
        this->serve(context, path, "getInstance", [&] {
            if (!this->_collection.getInstance(result, context, path, properties))
                throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
        });
    }
};

template <class Base>
class AssociationFace : public Base, public CmpiCpp::CmpiAssociationProvider {
public:
    using Base::Base;

    void associators(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                     const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                     const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                     const char** properties, CmpiCpp::CmpiInstanceResult& result) override {
        this->serve(context, path, "associators", [&] {
            this->_collection.associators(result, context, path, assocClass, resultClass, role, resultRole,
                                          properties);
        });
    }
    void associatorNames(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                         const CmpiCpp::CmpiName& assocClass, const CmpiCpp::CmpiName& resultClass,
                         const CmpiCpp::CmpiName& role, const CmpiCpp::CmpiName& resultRole,
                         CmpiCpp::CmpiObjectPathResult& result) override {
        this->serve(context, path, "associatorNames", [&] {
            this->_collection.associatorNames(result, context, path, assocClass, resultClass, role,
                                              resultRole);
        });
    }
    void references(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                    const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                    const char** properties, CmpiCpp::CmpiInstanceResult& result) override {
        this->serve(context, path, "references", [&] {
            this->_collection.references(result, context, path, resultClass, role, properties);
        });
    }
    void referenceNames(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                        const CmpiCpp::CmpiName& resultClass, const CmpiCpp::CmpiName& role,
                        CmpiCpp::CmpiObjectPathResult& result) override {
        this->serve(context, path, "referenceNames",
                    [&] { this->_collection.referenceNames(result, context, path, resultClass, role); });
    }
};

template <class Base>
class IndicationFace : public Base, public CmpiCpp::CmpiIndicationProvider {
public:
    using Base::Base;

    void authorizeFilter(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiSelectExp&,
                         const CmpiCpp::CmpiName&, const CmpiCpp::CmpiObjectPath& path,
                         const std::string&) override {
        this->serve(context, path, "authorizeFilter", [] {});
    }
    void mustPoll(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiSelectExp&,
                  const CmpiCpp::CmpiName&, const CmpiCpp::CmpiObjectPath& path) override {
        this->serve(context, path, "mustPoll", [] {});
    }
    void activateFilter(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiSelectExp&,
                        const CmpiCpp::CmpiName&, const CmpiCpp::CmpiObjectPath& path, bool) override {
        this->serve(context, path, "activateFilter", [this] { _indicationsEnabled = true; });
    }
    void deactivateFilter(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiSelectExp&,
                          const CmpiCpp::CmpiName&, const CmpiCpp::CmpiObjectPath& path, bool) override {
        this->serve(context, path, "deactivateFilter", [] {});
    }
    void enableIndications(const CmpiCpp::CmpiContext&) override { _indicationsEnabled = true; }
    void disableIndications(const CmpiCpp::CmpiContext&) override { _indicationsEnabled = false; }

    // Whether the provider sends its indications now.
    bool indicationsEnabled() const { return _indicationsEnabled.load(); }

protected:
    std::atomic<bool> _indicationsEnabled{false};
};

template <class Base>
class MethodFace : public Base, public CmpiCpp::CmpiMethodProvider {
public:
    using Base::Base;

    void invokeMethod(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
                      const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                      CmpiCpp::CmpiMethodResult& result) override {
        if (method == CmpiCpp::CmpiName(WorkerMethodName)) {
            result.deliver(performWork(context));
            return;
        }
        invokeOtherMethod(context, path, method, inArgs, result);
    }

protected:
    // The worker the executive calls through "PerformWork"; its uint32 is
    // the method's return value.
    virtual unsigned int performWork(const CmpiCpp::CmpiContext& context) = 0;
    // Every method but "PerformWork".
    virtual void invokeOtherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath& path,
                                   const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                                   CmpiCpp::CmpiMethodResult& result) {
        this->invokeOnInstance(path, method, inArgs, result);
    }
};

// All four faces.
using CollectionProvider = InstanceFace<AssociationFace<IndicationFace<MethodFace<CollectionProviderCore>>>>;
// A provider that sends no indications: no indication face.
using CollectionProviderWithoutIndications =
    InstanceFace<AssociationFace<MethodFace<CollectionProviderCore>>>;

}  // namespace VRK
