/*
 * Plays the server's side of CMPI for the provider under test. The broker gets a function table
 * with an enumeration entry and, as its host handle, the Impl pointer, through which the
 * free-standing up-call finds its state. One mutex guards the answers and the record of classes
 * asked.
 */
#include "ProbeBroker.h"

#include "CmpiObjectPath.h"
#include "SystemInfo.h"
#include "VRKUtil.h"
#include "vrkcmpi/VrkCmpi.h"

namespace vrktest {

struct ProbeBroker::Impl {
    mutable std::mutex mutex;
    std::map<std::string, ProbeAnswer> answers;
    std::vector<std::string> asked;
    std::unique_ptr<VRK::cmpi::Broker> broker;
    VRK::cmpi::Arena messages;  // the failure texts handed out, freed with the broker
};

namespace {

CMPIEnumeration* enumerateUpcall(const CMPIBroker* mb, const CMPIContext*, const CMPIObjectPath* op,
                                 const char**, CMPIStatus* rc) {
    auto* impl = static_cast<ProbeBroker::Impl*>(VRK::cmpi::Broker::hostHandle(mb));
    const std::string cls = CmpiCpp::CmpiObjectPath(op).getClassName().str();
    // Starts as Empty, so a class without a prepared answer enumerates successfully with no
    // instances.
    ProbeAnswer a;
    {
        // The answer is copied out under the lock, and the objects below are built without holding
        // it.
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->asked.push_back(cls);
        auto it = impl->answers.find(cls);
        if (it != impl->answers.end()) a = it->second;
    }
    if (a.kind == ProbeAnswer::Fail) {
        if (rc) {
            std::lock_guard<std::mutex> lock(impl->mutex);
            // The failure text has to outlive this call, so it goes into the arena kept in Impl.
            // Calls share that arena, hence the lock.
            VRK::cmpi::ArenaScope scope(impl->messages);
            *rc = VRK::cmpi::makeStatus(static_cast<CMPIrc>(a.rc), a.message);
        }
        return nullptr;
    }
    std::vector<CMPIData> items;
    if (a.kind == ProbeAnswer::Instance) {
        CMPIData d{};
        d.type = CMPI_instance;
        d.state = CMPI_goodValue;
        d.value.inst = VRK::cmpi::newInstance(op);
        items.push_back(d);
    }
    if (rc) *rc = CMPIStatus{CMPI_RC_OK, nullptr};
    CMPIEnumeration* e = VRK::cmpi::newEnumeration(items);  // holds copies
    // The enumeration has its own copies, so the reference from newInstance is given up here;
    // otherwise it would leak.
    for (CMPIData& d : items) d.value.inst->ft->release(d.value.inst);
    return e;
}

CMPIBrokerFT makeUpcalls() {
    CMPIBrokerFT ft{};
    ft.brokerVersion = CMPIVersion200;
    ft.brokerName = "profile tests";
    ft.enumerateInstances = enumerateUpcall;
    return ft;
}

// Lives at namespace scope because the broker is given its address, not a copy made here.
const CMPIBrokerFT upcalls = makeUpcalls();

}  // namespace

ProbeBroker::ProbeBroker() : _impl(new Impl) {
    _impl->broker.reset(new VRK::cmpi::Broker(&upcalls, _impl.get()));
    VRK::VRKUtil::setBroker(CmpiCpp::CmpiBroker(_impl->broker->get()));
    VRK::sys::setHostNameOverride([] { return std::string("testhost"); });
}

// The body runs before _impl is destroyed, so the global broker is cleared while the one it refers
// to still exists.
ProbeBroker::~ProbeBroker() {
    VRK::sys::setHostNameOverride(nullptr);
    VRK::VRKUtil::setBroker(CmpiCpp::CmpiBroker(nullptr));
}

CmpiCpp::CmpiBroker ProbeBroker::broker() const { return CmpiCpp::CmpiBroker(_impl->broker->get()); }

void ProbeBroker::answer(const std::string& className, ProbeAnswer a) {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->answers[className] = a;
}

std::vector<std::string> ProbeBroker::asked() const {
    std::lock_guard<std::mutex> lock(_impl->mutex);
    return _impl->asked;
}

}  // namespace vrktest
