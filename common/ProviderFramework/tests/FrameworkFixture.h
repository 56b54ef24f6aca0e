// Shared fixtures of the framework tests: a broker over the CMPI
// implementation whose up-calls a fake object manager answers and records,
// a fixed local host name, small managed-instance classes and result sinks.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AssociationPatterns.h"
#include "CmpiInstance.h"
#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceMultiAssociation.h"
#include "CmpiObjectPath.h"
#include "CmpiResult.h"
#include "CmpiStatus.h"
#include "Logger.h"

namespace vrktest {

// What the fake object manager saw and how it answers.
struct FakeCimom {
    struct MethodCall {
        std::string path;
        std::string method;
        std::string className;
        unsigned int status;
    };
    std::vector<std::string> getInstanceCalls;  // paths asked for
    std::vector<MethodCall> methodCalls;
    // Up-calls of getInstance answer with an instance on the asked path
    // holding Name = "upcall", or fail with this code when it is not 0.
    int getInstanceFailure = 0;
    int invokeMethodFailure = 0;
};

// Installs the broker (VRKUtil::setBroker) and the host name "testhost" for
// the life of the object.
class TestBroker {
public:
    TestBroker();
    ~TestBroker();
    TestBroker(const TestBroker&) = delete;
    TestBroker& operator=(const TestBroker&) = delete;

    CmpiCpp::CmpiBroker broker() const;
    FakeCimom& cimom() { return _cimom; }

private:
    struct Impl;
    FakeCimom _cimom;
    std::unique_ptr<Impl> _impl;
};

extern const char kHost[];  // "testhost"

// A path of the fixture classes: class, key Name, host kHost.
CmpiCpp::CmpiObjectPath fixturePath(const std::string& nameSpace, const std::string& className,
                                    const std::string& name, const std::string& host = kHost);

// A plain instance with one key, Name.  Counts live objects; can be told to
// fail in getInstance.
class FixtureInstance : public VRK::CmpiManagedInstance {
public:
    FixtureInstance(const std::string& nameSpace, const std::string& className, const std::string& name);
    ~FixtureInstance() override;
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    std::string name;
    bool failGetInstance = false;
    static std::atomic<int> live;

private:
    std::string _nameSpace;
    std::string _className;
};

// A three-ended association: ends given as paths.
class FixtureMultiAssociation : public VRK::CmpiManagedInstanceMultiAssociation {
public:
    FixtureMultiAssociation(const std::string& nameSpace, const std::string& className,
                            std::vector<CmpiCpp::CmpiObjectPath> ends);
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;
    std::vector<CmpiCpp::CmpiObjectPath> getAssociatedPaths(const CmpiCpp::CmpiObjectPath& source) override;

private:
    std::string _nameSpace;
    std::string _className;
    std::vector<CmpiCpp::CmpiObjectPath> _ends;
};

// Result sinks that keep what they receive.
class InstanceSink : public CmpiCpp::CmpiInstanceResult {
public:
    void deliver(const CmpiCpp::CmpiInstance& instance) override { items.push_back(instance); }
    // The Name key of every delivered instance's path, in order.
    std::vector<std::string> names() const;
    std::vector<CmpiCpp::CmpiInstance> items;
};

class PathSink : public CmpiCpp::CmpiObjectPathResult {
public:
    void deliver(const CmpiCpp::CmpiObjectPath& path) override { items.push_back(path); }
    std::vector<std::string> names() const;
    std::vector<CmpiCpp::CmpiObjectPath> items;
};

// The Name key of a path, or its class name for a path without one.
std::string nameOf(const CmpiCpp::CmpiObjectPath& path);

// Runs `body` and returns the CmpiStatus it throws (code -1 when none).
CmpiCpp::CmpiStatus statusOf(const std::function<void()>& body);

}  // namespace vrktest
