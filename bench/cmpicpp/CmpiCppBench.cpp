// Cost of building one ten-property instance with the wrapper and
// delivering it through the provider's C table into a result, as one
// enumeration request of the object manager (its arena included).
#include <benchmark/benchmark.h>

#include "CmpiCpp.h"
#include "TestBroker.h"
#include "vrkcmpi/VrkCmpi.h"

using namespace CmpiCpp;

namespace {

// Only enumInstances does any work, as it is the one call the benchmark makes; the other overrides
// are empty.
class TenPropertyProvider : public CmpiInstanceProvider {
public:
    explicit TenPropertyProvider(const CmpiBroker& broker) : _broker(broker) {}
    CmpiBroker getBroker() override { return _broker; }

    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath&, CmpiObjectPathResult&) override {}
    void getInstance(const CmpiContext&, const CmpiObjectPath&, const char**, CmpiInstanceResult&) override {}
    void enumInstances(const CmpiContext&, const CmpiObjectPath& request, const char**,
                       CmpiInstanceResult& result) override {
        // The namespace comes from the request, while the class, host and keys are fixed, so each
        // call builds the same instance.
        CmpiObjectPath path = makeCmpiObjectPath(_broker, request.getNameSpace(), "VRK_Fan");
        path.setHost("host1");
        path.addKey("CreationClassName", "VRK_Fan");
        path.addKey("DeviceID", "Fan 1");
        CmpiInstance inst = makeCmpiInstance(_broker, path);
        inst.addProperty("CreationClassName", "VRK_Fan");
        inst.addProperty("DeviceID", "Fan 1");
        inst.addProperty("ElementName", std::string("System fan 1"));
        inst.addProperty("Caption", "Fan");
        // addProperty goes by the C++ type of its argument, hence the casts and suffixes: a bare 5
        // would be passed as an int.
        inst.addProperty("HealthState", static_cast<unsigned short>(5));
        inst.addProperty("EnabledState", static_cast<unsigned short>(2));
        inst.addProperty("DesiredSpeed", 4200ULL);
        inst.addProperty("VariableSpeed", true);
        inst.addProperty("SpeedPercent", 42u);
        // A one-element array; the element's type has to agree with the CMPI_uint16 declared here.
        CmpiArray status = makeCmpiArray(_broker, 1, CMPI_uint16);
        status.setElementAt(0, static_cast<unsigned short>(2));
        inst.addProperty("OperationalStatus", status);
        result.deliver(inst);
    }

private:
    CmpiBroker _broker;
};

// Calls go through the C function table and not straight to the C++ method, so the wrapper's
// conversion of arguments and result is part of the time.
void BM_BuildAndDeliverTenPropertyInstance(benchmark::State& state) {
    VRK::cmpi::test::TestBroker tb;
    TenPropertyProvider provider(CmpiBroker(tb.broker()));
    CMPIInstanceMI* mi = provider.getInstanceMI();
    // Made outside any arena scope of this function and used by every iteration, so it is released
    // by hand after the loop.
    CMPIObjectPath* request = VRK::cmpi::newObjectPath("root/qzx", "VRK_Fan");
    VRK::cmpi::Result result;
    for (auto _ : state) {
        {
            // A new arena per iteration stands for one request, and its set-up and clean-up are
            // timed. The scope is declared second and so ends first, before the arena it refers
            // to.
            VRK::cmpi::Arena arena;
            VRK::cmpi::ArenaScope scope(arena);
            CMPIStatus st = mi->ft->enumerateInstances(mi, tb.context(), result.get(), request, nullptr);
            if (st.rc != CMPI_RC_OK) state.SkipWithError("enumerateInstances failed");
        }
        benchmark::DoNotOptimize(result.size());
        // The result outlives the iteration; left uncleared, it would gain one instance each time
        // round.
        result.clear();
    }
    request->ft->release(request);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildAndDeliverTenPropertyInstance);

}  // namespace

BENCHMARK_MAIN();
