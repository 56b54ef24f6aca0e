// The provider base: every face answers from the collection after the
// preparation step, methods reach the worker or the instance at the path,
// and the indication switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CmpiArgs.h"
#include "CollectionProvider.h"
#include "FrameworkFixture.h"
#include "MethodValueSink.h"
#include "ProviderFaces.h"

using namespace vrktest;
using VRK::CollectionProvider;
using VRK::CollectionProviderWithoutIndications;

namespace {

const char NS[] = "root/qzx";

// Answers one method itself.
class MethodInstance : public FixtureInstance {
public:
    using FixtureInstance::FixtureInstance;
    void invokeMethod(const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                      CmpiCpp::CmpiMethodResult& result) override {
        if (!(method == CmpiCpp::CmpiName("Reset"))) throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        result.deliver(9u);
    }
};

// Fills two instances and an association between them on first use, and
// writes down the order of what the base asked of it.
class Provider : public CollectionProvider {
public:
    Provider(const CmpiCpp::CmpiBroker& broker, Logger& logger) : CollectionProvider(broker, logger) {}

    std::vector<std::string> steps;
    int fills = 0;

protected:
    void serve(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path,
               const char* operation, const RequestBody& body) override {
        steps.push_back(operation);
        CollectionProvider::serve(context, path, operation, body);
    }
    void prepare(const CmpiCpp::CmpiContext& context, const CmpiCpp::CmpiObjectPath& path) override {
        steps.push_back("prepare");
        CollectionProvider::prepare(context, path);
    }
    void fillCollection(const CmpiCpp::CmpiContext&) override {
        ++fills;
        auto* a = new MethodInstance(NS, "VRK_Thing", "a");
        auto* b = new FixtureInstance(NS, "VRK_Thing", "b");
        _collection.createInstance(a);
        _collection.createInstance(b);
        _collection.createInstance(
            new VRK::InstanceInstanceAssociation(_logger, NS, "VRK_ThingLink", "Left", a, "Right", b));
    }
    unsigned int performWork(const CmpiCpp::CmpiContext&) override {
        steps.push_back("performWork");
        return 4;
    }
};

class Quiet : public CollectionProviderWithoutIndications {
public:
    Quiet(const CmpiCpp::CmpiBroker& broker, Logger& logger)
        : CollectionProviderWithoutIndications(broker, logger) {}

protected:
    unsigned int performWork(const CmpiCpp::CmpiContext&) override { return 0; }
};

class CollectionProviderTest : public ::testing::Test {
protected:
    TestBroker tb;
    Logger logger{"VRKTest"};
    Provider provider{tb.broker(), logger};
    CmpiCpp::CmpiContext ctx;

    unsigned int invoke(const CmpiCpp::CmpiObjectPath& path, const char* method) {
        MethodValueSink sink;
        provider.invokeMethod(ctx, path, CmpiCpp::CmpiName(method), CmpiCpp::makeCmpiArgs(tb.broker()), sink);
        return sink.values.at(0);
    }
};

TEST_F(CollectionProviderTest, EveryRequestIsPreparedAndAnsweredFromTheCollection) {
    PathSink names;
    provider.enumInstanceNames(ctx, fixturePath(NS, "VRK_Thing", ""), names);
    EXPECT_EQ(names.names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(provider.steps, (std::vector<std::string>{"enumInstanceNames", "prepare"}));

    InstanceSink instances;
    provider.enumInstances(ctx, fixturePath(NS, "VRK_Thing", ""), nullptr, instances);
    EXPECT_EQ(instances.names(), (std::vector<std::string>{"a", "b"}));

    // Another host in the request is the local one.
    InstanceSink got;
    provider.getInstance(ctx, fixturePath(NS, "VRK_Thing", "b", "elsewhere"), nullptr, got);
    EXPECT_EQ(got.names(), (std::vector<std::string>{"b"}));

    const CmpiCpp::CmpiObjectPath a = fixturePath(NS, "VRK_Thing", "a");
    InstanceSink far;
    provider.associators(ctx, a, CmpiCpp::CmpiName(""), CmpiCpp::CmpiName(""), CmpiCpp::CmpiName(""),
                         CmpiCpp::CmpiName(""), nullptr, far);
    EXPECT_EQ(far.names(), (std::vector<std::string>{"b"}));
    PathSink farNames, referenceNames;
    provider.associatorNames(ctx, a, CmpiCpp::CmpiName(""), CmpiCpp::CmpiName(""), CmpiCpp::CmpiName(""),
                             CmpiCpp::CmpiName(""), farNames);
    EXPECT_EQ(farNames.names(), (std::vector<std::string>{"b"}));
    InstanceSink references;
    provider.references(ctx, a, CmpiCpp::CmpiName(""), CmpiCpp::CmpiName(""), nullptr, references);
    provider.referenceNames(ctx, a, CmpiCpp::CmpiName(""), CmpiCpp::CmpiName(""), referenceNames);
    EXPECT_EQ(references.items.size(), 1u);
    EXPECT_EQ(referenceNames.items.size(), 1u);

    EXPECT_EQ(provider.fills, 1);
    EXPECT_EQ(provider.steps.size(), 14u);
    for (size_t i = 1; i < provider.steps.size(); i += 2) EXPECT_EQ(provider.steps[i], "prepare");
}

TEST_F(CollectionProviderTest, GetOfAMissingPathIsNotFoundAndWritesNothing) {
    InstanceSink got;
    CmpiCpp::CmpiStatus status =
        statusOf([&] { provider.getInstance(ctx, fixturePath(NS, "VRK_Thing", "c"), nullptr, got); });
    EXPECT_EQ(status.getRC(), CMPI_RC_ERR_NOT_FOUND);
    EXPECT_TRUE(got.items.empty());
    PathSink unused;
    EXPECT_EQ(statusOf([&] {
                  provider.createInstance(
                      ctx, fixturePath(NS, "VRK_Thing", "c"),
                      CmpiCpp::makeCmpiInstance(tb.broker(), fixturePath(NS, "VRK_Thing", "c")), unused);
              }).getRC(),
              CMPI_RC_ERR_NOT_SUPPORTED);
}

TEST_F(CollectionProviderTest, MethodsReachTheWorkerOrTheInstanceAtThePath) {
    EXPECT_EQ(invoke(fixturePath(NS, "VRK_AutoStartTest", "x"), "PerformWork"), 4u);
    EXPECT_EQ(provider.steps, (std::vector<std::string>{"performWork"}));

    // Any other method goes to the instance at the path, once there is one.
    PathSink names;
    provider.enumInstanceNames(ctx, fixturePath(NS, "VRK_Thing", ""), names);
    EXPECT_EQ(invoke(fixturePath(NS, "VRK_Thing", "a", "elsewhere"), "Reset"), 9u);
    struct Case {
        const char* name;
        const char* method;
    };
    for (const Case& c : {Case{"a", "Other"}, Case{"b", "Reset"}, Case{"c", "Reset"}}) {
        SCOPED_TRACE(std::string(c.name) + "." + c.method);
        EXPECT_EQ(statusOf([&] { invoke(fixturePath(NS, "VRK_Thing", c.name), c.method); }).getRC(),
                  CMPI_RC_ERR_METHOD_NOT_FOUND);
    }
}

TEST_F(CollectionProviderTest, IndicationSwitches) {
    const CmpiCpp::CmpiObjectPath filterClass = fixturePath(NS, "VRK_ThingIndication", "");
    const CmpiCpp::CmpiSelectExp filter;
    const CmpiCpp::CmpiName className("VRK_ThingIndication");
    EXPECT_FALSE(provider.indicationsEnabled());
    provider.authorizeFilter(ctx, filter, className, filterClass, "owner");
    provider.mustPoll(ctx, filter, className, filterClass);
    EXPECT_FALSE(provider.indicationsEnabled());
    EXPECT_EQ(provider.fills, 1);

    provider.activateFilter(ctx, filter, className, filterClass, true);
    EXPECT_TRUE(provider.indicationsEnabled());
    // Deactivating the filter leaves indications on; only the switch ends them.
    provider.deactivateFilter(ctx, filter, className, filterClass, true);
    EXPECT_TRUE(provider.indicationsEnabled());
    provider.disableIndications(ctx);
    EXPECT_FALSE(provider.indicationsEnabled());
    provider.enableIndications(ctx);
    EXPECT_TRUE(provider.indicationsEnabled());
    EXPECT_EQ(provider.steps,
              (std::vector<std::string>{"authorizeFilter", "prepare", "mustPoll", "prepare", "activateFilter",
                                        "prepare", "deactivateFilter", "prepare"}));
}

TEST_F(CollectionProviderTest, ProviderWithoutIndicationsHasNoIndicationFace) {
    Quiet quiet(tb.broker(), logger);
    CmpiCpp::CmpiProvider* base = &quiet;
    EXPECT_EQ(dynamic_cast<CmpiCpp::CmpiIndicationProvider*>(base), nullptr);
    EXPECT_EQ(statusOf([&] { VRK::asIndicationProvider(base); }).getRC(), 100);
    EXPECT_NE(dynamic_cast<CmpiCpp::CmpiMethodProvider*>(base), nullptr);
    EXPECT_EQ(quiet.unloadOK(ctx), CmpiCpp::CmpiProvider::NEVER_UNLOAD);
}

}  // namespace
