// Cost of a get by path and of an associators request against a collection
// of 100, 1,000 and 10,000 instances.  Every instance builds its path anew
// on each call, so both requests scan the list.
#include <benchmark/benchmark.h>

#include <memory>

#include "CmpiManagedInstanceCollection.h"
#include "FrameworkFixture.h"

using namespace vrktest;

namespace {

const char NS[] = "root/qzx";

struct Fixture {
    // `size` instances: half leaves, half associations hub -> leaf (one
    // class each), plus the hub.
    explicit Fixture(int size) : logger("bench"), collection(logger) {
        FixtureInstance* hub = new FixtureInstance(NS, "VRK_Hub", "hub");
        collection.createInstance(hub);
        for (int i = 0; i < size / 2; ++i) {
            FixtureInstance* leaf = new FixtureInstance(NS, "VRK_Leaf", "leaf" + std::to_string(i));
            collection.createInstance(leaf);
            collection.createInstance(new VRK::InstanceInstanceAssociation(
                logger, NS, "VRK_HubLeaf", "Antecedent", hub, "Dependent", leaf));
        }
        last = "leaf" + std::to_string(size / 2 - 1);
    }
    TestBroker tb;
    Logger logger;
    VRK::CmpiManagedInstanceCollection collection;
    CmpiCpp::CmpiContext ctx;
    std::string last;
};

// The last leaf: a get scans every instance before it.
void BM_GetByPath(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    CmpiCpp::CmpiObjectPath path = fixturePath(NS, "VRK_Leaf", f.last, "client");
    for (auto _ : state) {
        InstanceSink sink;
        if (!f.collection.getInstance(sink, f.ctx, path, nullptr)) state.SkipWithError("not found");
    }
    state.SetComplexityN(state.range(0));
}

// A leaf's associators: every association is asked for its far end.
void BM_Associators(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    CmpiCpp::CmpiObjectPath path = fixturePath(NS, "VRK_Leaf", f.last, "client");
    for (auto _ : state) {
        InstanceSink sink;
        if (f.collection.associators(sink, f.ctx, path, "", "", "", "", nullptr) != 1)
            state.SkipWithError("no hub");
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_GetByPath)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_Associators)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK_MAIN();
