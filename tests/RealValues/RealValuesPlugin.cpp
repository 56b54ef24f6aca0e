// A plug-in built on CmpiCpp whose class carries real values, for the tests
// of reals through the wrapper and the host.  Provider "VRKRealValues",
// class VRKTest_Reals: one instance,
//   Percent real32 = 42.7, Ratio real64 = 0.1, Samples real32[] = {1.5, NULL, -0.25};
// method Scale(Factor real32, Offset real64): out-argument Scaled real32 =
// Percent * Factor, return value real64 = Ratio + Offset.
#include "CmpiCpp.h"

using namespace CmpiCpp;

namespace {

const float kPercent = 42.7f;
const double kRatio = 0.1;

class RealsProvider : public CmpiInstanceProvider, public CmpiMethodProvider {
public:
    explicit RealsProvider(const CmpiBroker& broker) : _broker(broker) {}

    CmpiBroker getBroker() override { return _broker; }

    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath& path,
                           CmpiObjectPathResult& result) override {
        result.deliver(instance(path).getPath());
    }
    void enumInstances(const CmpiContext&, const CmpiObjectPath& path, const char**,
                       CmpiInstanceResult& result) override {
        result.deliver(instance(path));
    }
    void getInstance(const CmpiContext&, const CmpiObjectPath& path, const char**,
                     CmpiInstanceResult& result) override {
        CmpiInstance inst = instance(path);
        // The path just built takes its namespace from the request but its class and key from
        // literals, so a request for another InstanceID does not match and is answered with not
        // found.
        if (!(inst.getPath() == path)) throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
        result.deliver(inst);
    }

    void invokeMethod(const CmpiContext&, const CmpiObjectPath&, const CmpiName& method, const CmpiArgs& in,
                      CmpiMethodResult& result) override {
        if (method != "Scale") throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        // The conversion accepts only the argument's own type: a Factor sent as real64 throws
        // here, before anything is delivered, and the caller gets CMPI_RC_ERR_TYPE_MISMATCH.
        const float factor = in.getArg("Factor");
        const double offset = in.getArg("Offset");
        // With a name, deliver sets an out-argument; without one, the return value. Float times
        // float stays float, so Scaled is a real32: Factor 0.5 gives about 21.35.
        result.deliver("Scaled", CmpiData(kPercent * factor));
        result.deliver(CmpiData(kRatio + offset));
    }

private:
    CmpiInstance instance(const CmpiObjectPath& request) {
        // The class name is fixed rather than copied from the request, and InstanceID is set twice
        // below, once as the path's key and once as a property.
        CmpiObjectPath path = makeCmpiObjectPath(_broker, request.getNameSpace(), "VRKTest_Reals");
        path.addKey("InstanceID", "QZX:VRKTest_Reals:1");
        CmpiInstance inst = makeCmpiInstance(_broker, path);
        inst.addProperty("InstanceID", "QZX:VRKTest_Reals:1");
        inst.addProperty("Percent", kPercent);
        inst.addProperty("Ratio", kRatio);
        // Element 1 is left unset on purpose of the sample data: it is the NULL between 1.5 and
        // -0.25.
        CmpiArray samples = makeCmpiArray(_broker, 3, CMPI_real32);
        samples.setElementAt(0, 1.5f);
        samples.setElementAt(2, -0.25f);
        inst.addProperty("Samples", samples);
        return inst;
    }

    CmpiBroker _broker;
};

// One provider for both faces, kept until the plug-in is unloaded.
RealsProvider* provider(const CMPIBroker* broker, const char* name) {
    // The name is checked before the static below is reached, so a call for another provider does
    // not construct it.
    if (!name || CmpiName(name) != "VRKRealValues") return nullptr;
    // Built on the first matching call with that call's broker; later calls get the same object
    // and their broker is not used.
    static RealsProvider one{CmpiBroker(broker)};
    // One reference is added for each successful call, so the instance face and the method face of
    // the shared object are counted separately.
    one.incRefcount();
    return &one;
}

}  // namespace

extern "C" {

CMPI_EXPORT CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* b, const CMPIContext*,
                                                       const char* name, CMPIStatus*) {
    // A null answer means the name is not this provider's; the status argument is left untouched.
    RealsProvider* p = provider(b, name);
    return p ? p->getInstanceMI() : nullptr;
}
CMPI_EXPORT CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* b, const CMPIContext*, const char* name,
                                                   CMPIStatus*) {
    RealsProvider* p = provider(b, name);
    return p ? p->getMethodMI() : nullptr;
}
// This entry point and the next are exported although the provider has neither face; they answer
// null for every name.
CMPI_EXPORT CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker*, const CMPIContext*,
                                                             const char*, CMPIStatus*) {
    return nullptr;
}
CMPI_EXPORT CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker*, const CMPIContext*, const char*,
                                                           CMPIStatus*) {
    return nullptr;
}
}
