/*
 * Provides a test broker whose up-calls land in a fake object manager, together with small
 * instance classes and sinks that tests feed through it. Constructing a TestBroker sets the broker
 * and a fixed host name through static setters and destroying it resets both, so a test keeps one
 * alive while it works with fixture paths and instances. An up-call finds its FakeCimom through
 * the broker's host handle, records the request there and answers according to the failure codes
 * the test has set.
 */
#include "FrameworkFixture.h"

#include <mutex>

#include "CmpiArgs.h"
#include "LocalPath.h"
#include "SystemInfo.h"
#include "VRKUtil.h"
#include "vrkcmpi/VrkCmpi.h"

namespace vrktest {

const char kHost[] = "testhost";

namespace {

FakeCimom& cimomOf(const CMPIBroker* mb) {
    // The cast holds only because TestBroker::Impl passes a FakeCimom* as the handle; a broker
    // built with another kind of handle must not use these up-calls.
    return *static_cast<FakeCimom*>(VRK::cmpi::Broker::hostHandle(mb));
}

CMPIInstance* getInstanceUpcall(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath* op,
                                const char**, CMPIStatus* rc) {
    FakeCimom& cimom = cimomOf(mb);
    CmpiCpp::CmpiObjectPath path(op);
    // Recorded before the failure check, so requests that are made to fail are counted too.
    cimom.getInstanceCalls.push_back(path.str());
    if (cimom.getInstanceFailure) {
        if (rc) *rc = CMPIStatus{static_cast<CMPIrc>(cimom.getInstanceFailure), nullptr};
        return nullptr;
    }
    CMPIInstance* instance = VRK::cmpi::newInstance(op);
    CMPIValue value;
    value.string = VRK::cmpi::newString("upcall");
    instance->ft->setProperty(instance, "Name", &value, CMPI_string);  // stores a copy
    value.string->ft->release(value.string);
    if (rc) *rc = CMPIStatus{CMPI_RC_OK, nullptr};
    return instance;
}

CMPIData invokeMethodUpcall(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath* op,
                            const char* method, const CMPIArgs* in, CMPIArgs*, CMPIStatus* rc) {
    FakeCimom& cimom = cimomOf(mb);
    CmpiCpp::CmpiArgs args(in);
    FakeCimom::MethodCall call;
    call.path = CmpiCpp::CmpiObjectPath(op).str();
    call.method = method;
    call.className = static_cast<std::string>(args.getArg("ClassName"));
    call.status = static_cast<unsigned short>(args.getArg("Status"));
    cimom.methodCalls.push_back(call);
    CMPIData result{};
    result.type = CMPI_uint32;
    result.state = CMPI_goodValue;
    result.value.uint32 = 0;
    // A failure shows only in rc: the call is recorded and the returned data stays a good uint32
    // of 0 either way, so a test of error handling depends on the caller looking at rc.
    if (rc) *rc = CMPIStatus{static_cast<CMPIrc>(cimom.invokeMethodFailure), nullptr};
    return result;
}

CMPIBrokerFT makeUpcalls() {
    // Value-initialization leaves the entries not set below null, so the fake answers getInstance
    // and invokeMethod only.
    CMPIBrokerFT ft{};
    ft.brokerVersion = CMPIVersion200;
    ft.brokerName = "framework tests";
    ft.getInstance = getInstanceUpcall;
    ft.invokeMethod = invokeMethodUpcall;
    return ft;
}

const CMPIBrokerFT upcalls = makeUpcalls();

}  // namespace

struct TestBroker::Impl {
    explicit Impl(FakeCimom* cimom) : broker(&upcalls, cimom) {}
    VRK::cmpi::Broker broker;
};

// The class declares _cimom before _impl, so it is constructed first and destroyed last, and the
// pointer given to the broker stays valid for the broker's whole life.
TestBroker::TestBroker() : _impl(new Impl(&_cimom)) {
    // Subclasses of the fixture schema: every *Dependency class is a CIM_Dependency.
    _impl->broker.setClassIsA([](const std::string&, const std::string& className, const std::string& type) {
        if (CmpiCpp::CmpiName(className) == CmpiCpp::CmpiName(type)) return true;
        // The size test keeps size() - 10 from wrapping around on short names. "VRK_HubDependency"
        // has 17 characters, so the ten from position 7 are compared and match; the bare
        // "Dependency" has exactly 10 and is refused.
        return type == "CIM_Dependency" && className.size() > 10 &&
               className.compare(className.size() - 10, 10, "Dependency") == 0;
    });
    VRK::VRKUtil::setBroker(CmpiCpp::CmpiBroker(_impl->broker.get()));
    VRK::sys::setHostNameOverride([] { return std::string(kHost); });
}

// This body runs before the members are destroyed, so the broker is replaced by a null one while
// _impl still exists.
TestBroker::~TestBroker() {
    VRK::sys::setHostNameOverride(nullptr);
    VRK::VRKUtil::setBroker(CmpiCpp::CmpiBroker(nullptr));
}

CmpiCpp::CmpiBroker TestBroker::broker() const { return CmpiCpp::CmpiBroker(_impl->broker.get()); }

CmpiCpp::CmpiObjectPath fixturePath(const std::string& nameSpace, const std::string& className,
                                    const std::string& name, const std::string& host) {
    CmpiCpp::CmpiObjectPath path = VRK::newLocalPath(nameSpace, className, host);
    path.addKey("Name", name);
    return path;
}

std::atomic<int> FixtureInstance::live{0};

FixtureInstance::FixtureInstance(const std::string& nameSpace, const std::string& className,
                                 const std::string& n)
    : name(n), _nameSpace(nameSpace), _className(className) {
    ++live;
}

FixtureInstance::~FixtureInstance() { --live; }

CmpiCpp::CmpiObjectPath FixtureInstance::getPath() {
    return fixturePath(_nameSpace, _className, name, VRK::VRKUtil::getHostName());
}

CmpiCpp::CmpiInstance FixtureInstance::getInstance() {
    if (failGetInstance) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "fixture failure");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(VRK::localBroker(), getPath());
    instance.addProperty("Name", name);
    return instance;
}

CmpiCpp::CmpiName FixtureInstance::getClassName() { return CmpiCpp::CmpiName(_className); }

FixtureMultiAssociation::FixtureMultiAssociation(const std::string& nameSpace, const std::string& className,
                                                 std::vector<CmpiCpp::CmpiObjectPath> ends)
    : _nameSpace(nameSpace), _className(className), _ends(std::move(ends)) {}

CmpiCpp::CmpiObjectPath FixtureMultiAssociation::getPath() {
    CmpiCpp::CmpiObjectPath path = VRK::newLocalPath(_nameSpace, _className);
    // Keys are numbered by position: three ends give End0, End1 and End2, so the order passed to
    // the constructor is part of the path.
    for (std::size_t i = 0; i < _ends.size(); ++i) path.addKey("End" + std::to_string(i), _ends[i]);
    return path;
}

CmpiCpp::CmpiInstance FixtureMultiAssociation::getInstance() {
    return CmpiCpp::makeCmpiInstance(VRK::localBroker(), getPath());
}

CmpiCpp::CmpiName FixtureMultiAssociation::getClassName() { return CmpiCpp::CmpiName(_className); }

std::vector<CmpiCpp::CmpiObjectPath> FixtureMultiAssociation::getAssociatedPaths(
    const CmpiCpp::CmpiObjectPath& source) {
    std::vector<CmpiCpp::CmpiObjectPath> others;
    bool isEnd = false;
    for (const CmpiCpp::CmpiObjectPath& end : _ends) {
        if (end == source)
            isEnd = true;
        else
            others.push_back(end);
    }
    // With ends A, B and C, source B yields A and C. A source D matches none, so all three were
    // collected and have to be dropped again.
    if (!isEnd) others.clear();
    return others;
}

std::string nameOf(const CmpiCpp::CmpiObjectPath& path) {
    try {
        return static_cast<std::string>(path.getKey("Name"));
    } catch (const CmpiCpp::CmpiStatus&) {
        return path.getClassName().str();
    }
}

std::vector<std::string> InstanceSink::names() const {
    std::vector<std::string> out;
    for (const CmpiCpp::CmpiInstance& i : items) out.push_back(nameOf(i.getPath()));
    return out;
}

std::vector<std::string> PathSink::names() const {
    std::vector<std::string> out;
    for (const CmpiCpp::CmpiObjectPath& p : items) out.push_back(nameOf(p));
    return out;
}

// Only a CmpiStatus is caught; an exception of another type passes on to the caller.
CmpiCpp::CmpiStatus statusOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const CmpiCpp::CmpiStatus& status) {
        return status;
    }
    return CmpiCpp::CmpiStatus(-1);
}

}  // namespace vrktest
