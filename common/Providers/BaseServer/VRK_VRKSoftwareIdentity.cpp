#include "VRK_VRKSoftwareIdentity.h"

#include <cstdint>

#include "CimArrays.h"
#include "CimOSType.h"
#include "CimValues.h"
#include "SuiteVersion.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string className("VRK_VRKSoftwareIdentity");
const std::string instanceId("QZX:" + className + "-1");
const char suiteName[] = "qze-vrk";
const char suiteCaption[] = "QZE Vistrel Management WBEM Providers";
const char suiteDescription[] =
    "QZE Vistrel Management WBEM Providers is based on a set of industry standard technologies for accessing "
    "management information in an enterprise environment.  Provides an operating system interface through "
    "which instrumented components provide information and notifications.  \n\nThe QZE Vistrel Management "
    "WBEM Providers extend CIM to make Stavrin and Obrient specific management data and events available to "
    "system administrators, enabling administrative tasks to be automated.";
}  // namespace

VRK_VRKSoftwareIdentity::VRK_VRKSoftwareIdentity(Logger& logger, const std::string& nameSpace,
                                                 const ComputerSystemMRADataObject& data)
    : _nameSpace(nameSpace), _logger(logger), _data(data) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_VRKSoftwareIdentity::~VRK_VRKSoftwareIdentity() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_VRKSoftwareIdentity::getPath() {
    CmpiCpp::CmpiObjectPath path = cim::newPath(_nameSpace, className);
    path.addKey("InstanceID", instanceId);
    return path;
}

CmpiCpp::CmpiInstance VRK_VRKSoftwareIdentity::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(cim::broker(), getPath());
    instance.addProperty("InstanceID", instanceId);
    instance.addProperty("Name", suiteName);
    instance.addProperty("ElementName", suiteName);
    instance.addProperty("Caption", suiteCaption);
    instance.addProperty("Description", suiteDescription);
    instance.addProperty("VersionString", SuiteVersion);
    if (VRKUtil::validateVersion(SuiteVersion)) {
        uint16_t part = 0;
        if (VRKUtil::stringVersionToMajor(SuiteVersion, part))
            instance.addProperty("MajorVersion", static_cast<unsigned short>(part));
        if (VRKUtil::stringVersionToMinor(SuiteVersion, part))
            instance.addProperty("MinorVersion", static_cast<unsigned short>(part));
        if (VRKUtil::stringVersionToRevision(SuiteVersion, part))
            instance.addProperty("RevisionNumber", static_cast<unsigned short>(part));
    }
    instance.addProperty("IsEntity", true);
    instance.addProperty("Manufacturer", "Korvane Enterprise Company");
    instance.addProperty("Classifications", uint16Array(cim::broker(), {5}));
    instance.addProperty("Status", "OK");
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("OperationalStatus", uint16Array(cim::broker(), {2}));
    instance.addProperty("StatusDescriptions", stringArray(cim::broker(), {"VRK is installed properly"}));
    instance.addProperty("TargetOSTypes", uint16Array(cim::broker(), {cimOSType(_data)}));
    instance.addProperty("IdentityInfoValue",
                         stringArray(cim::broker(), {"QZX:qz-vrk", "System Management"}));
    instance.addProperty("IdentityInfoType",
                         stringArray(cim::broker(), {"CIM:SoftwareFamily", "QZX:SoftwareCategory"}));
    return instance;
}

CmpiCpp::CmpiName VRK_VRKSoftwareIdentity::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK
