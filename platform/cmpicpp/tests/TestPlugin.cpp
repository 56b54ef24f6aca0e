// A plug-in built on CmpiCpp for the tests: one provider object with all
// four faces, answering only to the name "VRKTest".  What it does is chosen
// by the request:
//   enumInstances/getInstance of class VRK_Ten   one instance of ten properties
//   getInstance of class Throw_Status             throws CmpiStatus(6, "no such thing")
//                        Throw_Std                 throws std::runtime_error("boom")
//                        Throw_Other               throws an int
//   invokeMethod "Echo"   returns uint32 in-argument Value + 1, out-argument Job = the path
//   invokeMethod other    throws CmpiStatus 17
//   unloadOK              answers the context entry "unloadAnswer" (uint32), else 0
//   enableIndications     throws CmpiStatus(1, "not now")
#include <stdexcept>

#include "CmpiCpp.h"

using namespace CmpiCpp;

namespace {

// Kept outside the provider, so the exported functions at the end can report a cleanup without
// touching the provider object.
int gCleanups = 0;
bool gLastTerminating = false;

// One object serves all four interfaces, so they share the broker, the reference count and a
// single override of getBroker, unloadOK and cleanup.
class TestProvider : public CmpiInstanceProvider,
                     public CmpiAssociationProvider,
                     public CmpiMethodProvider,
                     public CmpiIndicationProvider {
public:
    explicit TestProvider(const CmpiBroker& broker) : _broker(broker) {}

    CmpiBroker getBroker() override { return _broker; }

    // Reads the entry through the context's raw function table. A failed lookup shows in st.rc and
    // gives 0; an entry that is there must be a uint32, since CmpiData throws on a conversion from
    // another type.
    int unloadOK(const CmpiContext& ctx) override {
        CMPIStatus st = {CMPI_RC_OK, nullptr};
        CMPIData d = ctx.toCMPI()->ft->getEntry(ctx.toCMPI(), "unloadAnswer", &st);
        return st.rc == CMPI_RC_OK ? static_cast<int>(static_cast<unsigned int>(CmpiData(d))) : 0;
    }
    void cleanup(const CmpiContext&, bool terminating) override {
        ++gCleanups;
        gLastTerminating = terminating;
    }

    // Builds the same instance each time and takes only the namespace from the request. The class
    // and keys asked for are ignored here, so a caller that cares about them must compare, as
    // getInstance does.
    CmpiInstance ten(const CmpiObjectPath& request) {
        CmpiObjectPath path = makeCmpiObjectPath(_broker, request.getNameSpace(), "VRK_Ten");
        path.addKey("InstanceID", "QZX:VRK_Ten:1");
        CmpiInstance inst = makeCmpiInstance(_broker, path);
        // The key is repeated as a property with the same value. The values below use a different
        // C++ type where they can, so that one instance carries string, uint16, uint32, sint32,
        // uint64, boolean and an array.
        inst.addProperty("InstanceID", "QZX:VRK_Ten:1");
        inst.addProperty("Caption", "Ten");
        inst.addProperty("Description", std::string("ten properties"));
        inst.addProperty("ElementName", "ten");
        inst.addProperty("HealthState", static_cast<unsigned short>(5));
        inst.addProperty("Count", 10u);
        inst.addProperty("Offset", -1);
        // 2 to the power of 40 is 1099511627776, which does not fit 32 bits; the ULL suffix makes
        // the shift itself 64 bits wide.
        inst.addProperty("Size", 1ULL << 40);
        inst.addProperty("Enabled", true);
        CmpiArray status = makeCmpiArray(_broker, 1, CMPI_uint16);
        status.setElementAt(0, static_cast<unsigned short>(2));
        inst.addProperty("OperationalStatus", status);
        return inst;
    }

    void enumInstanceNames(const CmpiContext&, const CmpiObjectPath& path,
                           CmpiObjectPathResult& result) override {
        result.deliver(ten(path).getPath());
    }
    void enumInstances(const CmpiContext&, const CmpiObjectPath& path, const char**,
                       CmpiInstanceResult& result) override {
        // Another class gets an empty result, not an error. enumInstanceNames has no such test and
        // answers for any class.
        if (path.getClassName() == "VRK_Ten") result.deliver(ten(path));
    }
    void getInstance(const CmpiContext&, const CmpiObjectPath& path, const char**,
                     CmpiInstanceResult& result) override {
        // The three throwing classes are tested before anything is built, so nothing has been
        // delivered when the exception leaves the method.
        const CmpiName cls = path.getClassName();
        if (cls == "Throw_Status") throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND, "no such thing");
        if (cls == "Throw_Std") throw std::runtime_error("boom");
        if (cls == "Throw_Other") throw 42;
        CmpiInstance inst = ten(path);
        // ten() always makes the same key, so a request for another class or another InstanceID
        // differs here and ends as not found.
        if (!(inst.getPath() == path)) throw CmpiStatus(CMPI_RC_ERR_NOT_FOUND);
        result.deliver(inst);
    }

    void associators(const CmpiContext&, const CmpiObjectPath& path, const CmpiName& assocClass,
                     const CmpiName&, const CmpiName& role, const CmpiName&, const char**,
                     CmpiInstanceResult& result) override {
        // A role is refused with an error, while an association class just leaves the result
        // empty. The result class and result role are ignored.
        if (!role.empty()) throw CmpiStatus(CMPI_RC_ERR_NOT_SUPPORTED, "role filters not supported");
        if (assocClass.empty()) result.deliver(ten(path));
    }
    // Applies none of the filters that associators looks at, so a request with a role gets a name
    // here and an error there.
    void associatorNames(const CmpiContext&, const CmpiObjectPath& path, const CmpiName&, const CmpiName&,
                         const CmpiName&, const CmpiName&, CmpiObjectPathResult& result) override {
        result.deliver(ten(path).getPath());
    }
    void references(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&, const char**,
                    CmpiInstanceResult&) override {}
    void referenceNames(const CmpiContext&, const CmpiObjectPath&, const CmpiName&, const CmpiName&,
                        CmpiObjectPathResult&) override {}

    void invokeMethod(const CmpiContext&, const CmpiObjectPath& path, const CmpiName& method,
                      const CmpiArgs& in, CmpiMethodResult& result) override {
        if (method != "Echo") throw CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND);
        // The conversion throws if Value is absent or not a uint32. It comes before both
        // deliveries, so a bad call leaves the result untouched.
        const unsigned int value = in.getArg("Value");
        result.deliver("Job", path);
        // The sum is unsigned and wraps, so a Value of 4294967295 returns 0.
        result.deliver(value + 1);
    }

    void authorizeFilter(const CmpiContext&, const CmpiSelectExp&, const CmpiName&, const CmpiObjectPath&,
                         const std::string&) override {}
    void mustPoll(const CmpiContext&, const CmpiSelectExp&, const CmpiName&, const CmpiObjectPath&) override {
    }
    void activateFilter(const CmpiContext&, const CmpiSelectExp&, const CmpiName&, const CmpiObjectPath&,
                        bool) override {}
    void deactivateFilter(const CmpiContext&, const CmpiSelectExp&, const CmpiName&, const CmpiObjectPath&,
                          bool) override {}
    // The status thrown here has both a code and a message, so a test can look for each of them on
    // the caller's side.
    void enableIndications(const CmpiContext&) override { throw CmpiStatus(CMPI_RC_ERR_FAILED, "not now"); }
    void disableIndications(const CmpiContext&) override {}

private:
    CmpiBroker _broker;
};

// Shared by all the factory functions below; it stays null until the first request with the right
// name.
TestProvider* gInstance = nullptr;

// Gives every factory the same object and counts one reference for each face handed out. The
// broker of the first call is the one kept. A null name is tested first because CmpiName is built
// from it, and a wrong name returns before anything is created or counted.
TestProvider* provider(const CMPIBroker* broker, const char* name) {
    if (!name || CmpiName(name) != "VRKTest") return nullptr;
    if (!gInstance) gInstance = new TestProvider(CmpiBroker(broker));
    gInstance->incRefcount();
    return gInstance;
}

}  // namespace

extern "C" {

// The four factories differ only in the face they return. A null return is the sole sign of a
// refused name, as the status argument is left unset.
CMPIInstanceMI* _Generic_Create_InstanceMI(const CMPIBroker* b, const CMPIContext*, const char* name,
                                           CMPIStatus*) {
    TestProvider* p = provider(b, name);
    return p ? p->getInstanceMI() : nullptr;
}
CMPIAssociationMI* _Generic_Create_AssociationMI(const CMPIBroker* b, const CMPIContext*, const char* name,
                                                 CMPIStatus*) {
    TestProvider* p = provider(b, name);
    return p ? p->getAssociationMI() : nullptr;
}
CMPIMethodMI* _Generic_Create_MethodMI(const CMPIBroker* b, const CMPIContext*, const char* name,
                                       CMPIStatus*) {
    TestProvider* p = provider(b, name);
    return p ? p->getMethodMI() : nullptr;
}
CMPIIndicationMI* _Generic_Create_IndicationMI(const CMPIBroker* b, const CMPIContext*, const char* name,
                                               CMPIStatus*) {
    TestProvider* p = provider(b, name);
    return p ? p->getIndicationMI() : nullptr;
}

CMPI_EXPORT int testPluginCleanups() { return gCleanups; }
CMPI_EXPORT int testPluginLastTerminating() { return gLastTerminating ? 1 : 0; }
// Gives -1 while no provider exists, which cannot be mistaken for a count.
CMPI_EXPORT int testPluginRefcount() { return gInstance ? gInstance->getRefcount() : -1; }
}
