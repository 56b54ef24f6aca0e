#include "VRK_FCHBASoftwareIdentityDrv.h"

#include "LocalPath.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBASoftwareIdentityDrv";
const char name[] = "FC HBA Driver";
}  // namespace

VRK_FCHBASoftwareIdentityDrv::VRK_FCHBASoftwareIdentityDrv(Logger& logger, const std::string& nameSpace,
                                                           const int& adapterNumber, FcHbaAdapter* adapter)
    : FCHBAAdapterView(logger, nameSpace, className, adapterNumber, adapter) {}

CmpiCpp::CmpiObjectPath VRK_FCHBASoftwareIdentityDrv::getPath() {
    CmpiCpp::CmpiObjectPath path = newPath();
    path.addKey("InstanceID", identityKey());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBASoftwareIdentityDrv::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    SoftwareIdentity driver = identity(name, 2, "Storage Fiber Channel");
    driver.description = _adapter->getModelDescription() + " Device Driver";
    driver.versionString = _adapter->getDriverVersion();
    addSoftwareIdentity(instance, driver);
    return instance;
}

}  // namespace VRK
