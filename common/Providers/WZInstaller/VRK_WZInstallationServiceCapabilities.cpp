#include "VRK_WZInstallationServiceCapabilities.h"

#include "CimArrays.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_WZInstallationServiceCapabilities");
const std::string instanceId("QZX:1");
}  // namespace

VRK_WZInstallationServiceCapabilities::VRK_WZInstallationServiceCapabilities(Logger& logger,
                                                                             const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_WZInstallationServiceCapabilities::~VRK_WZInstallationServiceCapabilities() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_WZInstallationServiceCapabilities::getClassName() {
    return CmpiCpp::CmpiName(className);
}

CmpiCpp::CmpiObjectPath VRK_WZInstallationServiceCapabilities::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", instanceId);
    return path;
}

CmpiCpp::CmpiInstance VRK_WZInstallationServiceCapabilities::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const std::string text("Capabilities for Velto Component Software Installation Service");
    instance.addProperty("InstanceID", instanceId);
    instance.addProperty("Caption", text);
    instance.addProperty("ElementName", text);
    instance.addProperty("Description", text);
    instance.addProperty("SupportedAsynchronousActions", uint16Array(broker, {5}));
    instance.addProperty("SupportedSynchronousActions", uint16Array(broker, {2}));
    instance.addProperty("SupportedExtendedResourceTypes", uint16Array(broker, {12}));
    instance.addProperty("CanAddToCollection", false);
    // As published since the first release: 32768 is listed although
    // InstallFromURI refuses it, and 11 is not although it is accepted.
    instance.addProperty("SupportedInstallOptions",
                         uint16Array(broker, {2, 3, 4, 7, 6, 32768, 32769, 32770, 32771, 32772, 32773}));
    instance.addProperty("SupportedURISchemes", uint16Array(broker, {5}));
    return instance;
}

}  // namespace VRK
