// A small in-process broker for unit tests of code built on CmpiCpp, for
// use where the full host is more than a test needs.  It serves up-calls
// from a list of instances, answers methods through a callback, records
// indications and calls, and fails an operation on request.
#pragma once

#include <cmpift.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "vrkcmpi/VrkCmpi.h"

namespace VRK {
namespace cmpi {
namespace test {

class TestBroker {
public:
    // declareRestart: whether the broker declares the provider-restart entry.
    explicit TestBroker(bool declareRestart = true);
    ~TestBroker();
    TestBroker(const TestBroker&) = delete;
    TestBroker& operator=(const TestBroker&) = delete;

    const CMPIBroker* broker() const { return _broker.get(); }
    // A request context with the entry CMPIPrincipal = "root".
    const CMPIContext* context() const { return _context; }

    // Instances the up-calls serve (copied).  enumerateInstances answers the
    // ones whose class equals the path's class, getInstance the one whose
    // path text equals the request's.
    void addInstance(const CMPIInstance* instance);
    std::size_t instanceCount() const;

    // The next call of `operation` ("enumerateInstances", "getInstance",
    // "createInstance", "deleteInstance", "invokeMethod",
    // "deliverIndication", "restartProviders", ...) fails with this status.
    void failNext(const std::string& operation, CMPIrc rc, const std::string& message = "");

    // Answers invokeMethod; the default returns uint32 0.
    using MethodFn = std::function<CMPIData(const std::string& method, const CMPIObjectPath* path,
                                            const CMPIArgs* in, CMPIArgs* out)>;
    void onInvoke(MethodFn fn);

    // The class test behind eft->classPathIsA.
    void setClassIsA(ClassIsA isA) { _broker.setClassIsA(std::move(isA)); }

    struct Indication {
        std::string nameSpace;
        OwnedData instance;  // CMPI_instance
    };
    std::vector<Indication> indications() const;
    // Names of the up-calls made, in order.
    std::vector<std::string> calls() const;
    int restartCalls() const;

private:
    static TestBroker* self(const CMPIBroker* mb);
    bool takeFailure(const std::string& operation, CMPIStatus* rc);
    void record(const std::string& operation);

    friend struct TestBrokerCalls;
    CMPIBrokerFT _ft;
    Broker _broker;
    CMPIContext* _context;
    mutable std::mutex _mutex;
    std::vector<CMPIContext*> _prepared;
    std::vector<OwnedData> _instances;
    std::map<std::string, std::pair<CMPIrc, std::string>> _failures;
    MethodFn _invoke;
    std::vector<Indication> _indications;
    std::vector<std::string> _calls;
    int _restartCalls = 0;
};

}  // namespace test
}  // namespace cmpi
}  // namespace VRK
