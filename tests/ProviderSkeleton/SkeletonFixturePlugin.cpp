// The skeleton's fixture plug-in with an auto-start instance and the method
// face, libVRKSkeletonFixture.
#include "SkeletonFixture.h"
#include "VRK_AutoStart.h"

namespace {

// Inherits FixtureProvider's constructors, so it is built the same way as the plain fixture and
// adds only the method face.
class FixtureMethodProvider : public FixtureProvider, public CmpiCpp::CmpiMethodProvider {
public:
    using FixtureProvider::FixtureProvider;

    void invokeMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&, const CmpiCpp::CmpiName&,
                      const CmpiCpp::CmpiArgs&, CmpiCpp::CmpiMethodResult& result) override {
        // The arguments are ignored: whatever method is asked for, the answer is the unsigned
        // return value 7.
        result.deliver(7u);
    }
};

class VRK_AutoStartSkeletonFixture : public VRK::VRK_AutoStart {
public:
    VRK_AutoStartSkeletonFixture(Logger& logger, const std::string& nameSpace)
        : VRK::VRK_AutoStart(logger, nameSpace, "VRK_AutoStartSkeletonFixture", VRK::plugin::providerName, 30,
                             5) {
        // The count goes down before the throw, so a count of 2 makes two constructions fail and
        // lets the third succeed.
        if (chainFailuresLeft > 0) {
            --chainFailuresLeft;
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_FAILED, "fixture chain failed");
        }
    }
};

}  // namespace

VRK_PROVIDER_SKELETON("VRKSkeletonFixture", FixtureMethodProvider, VRK_AutoStartSkeletonFixture)
VRK_SKELETON_FIXTURE_CONTROLS()
