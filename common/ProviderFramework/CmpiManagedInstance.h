// Base of every CIM object a provider publishes.  A provider keeps its
// managed instances in a CmpiManagedInstanceCollection, which owns them and
// answers the object manager's requests from them.
//
// What the collection relies on (it calls these while holding its mutex):
// - getPath() is built anew on every call, with the local host name
//   (VRKUtil::getHostName()) as its host, and is exactly the path a client
//   reads from an enumeration;
// - getClassName() equals the class of getPath();
// - getInstance() is made from getPath();
// - instanceWithPath(path) is getInstance() for a caller that has just built
//   getPath() as `path`: the same instance and the same log lines, and a
//   class that can start from that path need not build it again.
#pragma once

#include <atomic>
#include <string>

#include "CmpiArgs.h"
#include "CmpiInstance.h"
#include "CmpiName.h"
#include "CmpiObjectPath.h"
#include "CmpiResult.h"

namespace VRK {

class CmpiManagedInstance;

// The head of the first virtual table of every managed-instance class: the
// two destructors.  CmpiManagedInstance derives from it first, so that its
// own virtual operations follow in the order it declares them and every
// class's table reads: destructors, getPath, getInstance, invokeMethod,
// getClassName, then what an association class adds (getAssociatedPath or
// getAssociatedPaths), the classes' published layout.
class ManagedInstanceHead {
public:
    virtual ~ManagedInstanceHead();

protected:
    ManagedInstanceHead() = default;
};

// What the collection asks an instance beyond the published operations, to
// answer a request with less work.  A base of its own, second after the
// head: its operations have slots in its own table, and a class that
// overrides one gets a slot for it after all of its published ones, never
// between them.  The defaults are the plain answers.
class ManagedInstanceShortcuts {
public:
    // The default calls getInstance().
    virtual CmpiCpp::CmpiInstance instanceWithPath(const CmpiCpp::CmpiObjectPath& path);
    // Whether instanceWithPath() starts from the path it is handed.  The
    // default does not: a caller with no other need of the path asks
    // getInstance() alone.
    virtual bool startsFromHandedPath() const;
    // False only when `path` cannot equal getPath(), told without building
    // it (a key that differs, say); association lookups ask it before they
    // compare whole paths.  The default rules nothing out.
    virtual bool mayHavePath(const CmpiCpp::CmpiObjectPath& path) const;

protected:
    ~ManagedInstanceShortcuts() = default;

private:
    // Only CmpiManagedInstance derives from it (instanceWithPath relies on that).
    friend class CmpiManagedInstance;
    ManagedInstanceShortcuts() = default;
};

class CmpiManagedInstance : public ManagedInstanceHead, public ManagedInstanceShortcuts {
public:
    CmpiManagedInstance() : _visible(true) {}
    ~CmpiManagedInstance() override;
    CmpiManagedInstance(const CmpiManagedInstance&) = delete;
    CmpiManagedInstance& operator=(const CmpiManagedInstance&) = delete;

    virtual CmpiCpp::CmpiObjectPath getPath() = 0;
    virtual CmpiCpp::CmpiInstance getInstance() = 0;
    // An extrinsic method of this object.  The default refuses every method
    // with CmpiStatus 17 (method not found).
    virtual void invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& in,
                              CmpiCpp::CmpiMethodResult& result);
    virtual CmpiCpp::CmpiName getClassName() = 0;

    // An invisible instance stays stored and keeps its state, but every
    // query of the collection skips it, and the collection's cleanup()
    // deletes it.  Workers may change the flag while requests read it.
    bool visible() const { return _visible.load(std::memory_order_acquire); }
    void setVisible(bool visible) { _visible.store(visible, std::memory_order_release); }

protected:
    // For mayHavePath: false when `path` is of class `className` and its
    // key `key` is missing or is not the text `value`; true otherwise.
    static bool keyMayBe(const CmpiCpp::CmpiObjectPath& path, const char* className, const char* key,
                         const std::string& value);

private:
    std::atomic<bool> _visible;
};

}  // namespace VRK
