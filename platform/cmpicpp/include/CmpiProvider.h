// The provider faces.  A provider derives from the faces it serves; they
// share the virtual base CmpiProvider.  get*MI() hands out the CMPI table of
// a face for an entry point.  At that C boundary a thrown CmpiStatus becomes
// the returned CMPIStatus, anything else CMPI_RC_ERR_FAILED; clean-up first
// asks unloadOK: 0 runs cleanup(), 1 answers CMPI_RC_DO_NOT_UNLOAD, 2
// answers CMPI_RC_NEVER_UNLOAD unless the object manager is terminating (then
// cleanup() runs).
#pragma once

#include <cmpift.h>

#include <atomic>
#include <string>

#include "CmpiArgs.h"
#include "CmpiBroker.h"
#include "CmpiInstance.h"
#include "CmpiName.h"
#include "CmpiObjectPath.h"
#include "CmpiResult.h"
#include "CmpiSelectExp.h"

namespace CmpiCpp {

// Shared once per provider through virtual inheritance: a class that serves both the instance and
// the method face has a single CmpiProvider part, hence one reference count and one unload answer
// for both.
class CmpiProvider {
public:
    // Answers of unloadOK.
    static constexpr int OK_TO_UNLOAD = 0;
    static constexpr int DO_NOT_UNLOAD_NOW = 1;
    static constexpr int NEVER_UNLOAD = 2;

    CmpiProvider() = default;
    // The C tables handed out are members of this very object and the count belongs to it, so a
    // copy would have tables and a count that no entry point knows of.
    CmpiProvider(const CmpiProvider&) = delete;
    CmpiProvider& operator=(const CmpiProvider&) = delete;
    virtual ~CmpiProvider() = default;

    virtual int unloadOK(const CmpiContext& ctx);
    virtual void cleanup(const CmpiContext& ctx, bool terminating);
    // Pure, since this base stores no broker: a concrete provider has to supply it.
    virtual CmpiBroker getBroker() = 0;

    // One reference per face handed out to the object manager.
    void incRefcount() { ++_refcount; }
    // Returns the count left after an atomic decrement. With two faces handed out, the calls
    // return 1 and then 0, so one caller alone sees 0; asking getRefcount() afterwards could
    // already show another thread's change.
    int decRefcount() { return --_refcount; }
    int getRefcount() const { return _refcount.load(); }

private:
    std::atomic<int> _refcount{0};
};

// Objects leave through the result sink rather than as return values: an implementation passes
// them to result.deliver() and reports failure by throwing a CmpiStatus.
class CmpiInstanceProvider : public virtual CmpiProvider {
public:
    CmpiInstanceProvider();

    virtual void enumInstanceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                   CmpiObjectPathResult& result) = 0;
    // `properties` is a null-ended list of the property names wanted; a null pointer means no
    // restriction, so test the pointer before walking the list.
    virtual void enumInstances(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                               CmpiInstanceResult& result) = 0;
    virtual void getInstance(const CmpiContext& ctx, const CmpiObjectPath& path, const char** properties,
                             CmpiInstanceResult& result) = 0;
    // Defaults: throw CmpiStatus CMPI_RC_ERR_NOT_SUPPORTED.
    virtual void createInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                const CmpiInstance& instance, CmpiObjectPathResult& result);
    // With no sink to fill, a normal return is the success answer.
    virtual void modifyInstance(const CmpiContext& ctx, const CmpiObjectPath& path,
                                const CmpiInstance& instance, const char** properties);
    virtual void deleteInstance(const CmpiContext& ctx, const CmpiObjectPath& path);
    virtual void execQuery(const CmpiContext& ctx, const CmpiObjectPath& path, const std::string& query,
                           const std::string& language, CmpiInstanceResult& result);

    // Points into this object, so the provider must outlive the object manager's use of the table.
    CMPIInstanceMI* getInstanceMI() { return &_mi; }

private:
    // A plain C struct without an initializer here: the constructor has to fill it before
    // getInstanceMI() hands it out.
    CMPIInstanceMI _mi;
};

class CmpiAssociationProvider : public virtual CmpiProvider {
public:
    CmpiAssociationProvider();

    // Filters the request does not give are empty names.
    virtual void associators(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& assocClass,
                             const CmpiName& resultClass, const CmpiName& role, const CmpiName& resultRole,
                             const char** properties, CmpiInstanceResult& result) = 0;
    // Same filters as associators(), but the sink takes paths, so there is no property list to
    // apply.
    virtual void associatorNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                 const CmpiName& assocClass, const CmpiName& resultClass,
                                 const CmpiName& role, const CmpiName& resultRole,
                                 CmpiObjectPathResult& result) = 0;
    virtual void references(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& resultClass,
                            const CmpiName& role, const char** properties, CmpiInstanceResult& result) = 0;
    virtual void referenceNames(const CmpiContext& ctx, const CmpiObjectPath& path,
                                const CmpiName& resultClass, const CmpiName& role,
                                CmpiObjectPathResult& result) = 0;

    CMPIAssociationMI* getAssociationMI() { return &_mi; }

private:
    // Private to this face, so a provider with several faces holds several separate tables under
    // the same member name.
    CMPIAssociationMI _mi;
};

class CmpiMethodProvider : public virtual CmpiProvider {
public:
    CmpiMethodProvider();

    // `inArgs` is read-only. The return value goes out through result.deliver(value),
    // out-parameters through result.deliver(name, value).
    virtual void invokeMethod(const CmpiContext& ctx, const CmpiObjectPath& path, const CmpiName& method,
                              const CmpiArgs& inArgs, CmpiMethodResult& result) = 0;

    CMPIMethodMI* getMethodMI() { return &_mi; }

private:
    CMPIMethodMI _mi;
};

// The calls return nothing, so a refusal or an error can leave only as a thrown status.
class CmpiIndicationProvider : public virtual CmpiProvider {
public:
    CmpiIndicationProvider();

    // Copying a CmpiSelectExp copies just its raw pointer, whereas copying a borrowed
    // CmpiObjectPath clones the path. A filter kept after the call therefore still depends on the
    // object manager's own object.
    virtual void authorizeFilter(const CmpiContext& ctx, const CmpiSelectExp& filter,
                                 const CmpiName& className, const CmpiObjectPath& path,
                                 const std::string& owner) = 0;
    virtual void mustPoll(const CmpiContext& ctx, const CmpiSelectExp& filter, const CmpiName& className,
                          const CmpiObjectPath& path) = 0;
    // `firstActivation` is true when no other filter is active for the class, the moment to start
    // watching for events.
    virtual void activateFilter(const CmpiContext& ctx, const CmpiSelectExp& filter,
                                const CmpiName& className, const CmpiObjectPath& path,
                                bool firstActivation) = 0;
    // `lastActivation` mirrors firstActivation: true when no filter for the class remains, so
    // watching can stop.
    virtual void deactivateFilter(const CmpiContext& ctx, const CmpiSelectExp& filter,
                                  const CmpiName& className, const CmpiObjectPath& path,
                                  bool lastActivation) = 0;
    virtual void enableIndications(const CmpiContext& ctx) = 0;
    virtual void disableIndications(const CmpiContext& ctx) = 0;

    CMPIIndicationMI* getIndicationMI() { return &_mi; }

private:
    CMPIIndicationMI _mi;
};

}  // namespace CmpiCpp
