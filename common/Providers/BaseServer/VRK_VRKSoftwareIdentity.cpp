/*
 * Describes the provider suite itself as one CIM software identity with a fixed InstanceID.
 * getInstance() fills a SoftwareIdentity from constants and SuiteVersion, lets
 * addSoftwareIdentity() put it on the instance, and then adds the target OS type, the one value
 * taken from the data object.
 */
#include "VRK_VRKSoftwareIdentity.h"

#include "CimArrays.h"
#include "CimOSType.h"
#include "LocalPath.h"
#include "SoftwareIdentity.h"
#include "SuiteVersion.h"

namespace VRK {

namespace {
const std::string className("VRK_VRKSoftwareIdentity");
// Must stay below className: constants of one file are initialised in the order of their
// definitions, and this one reads the other.
const std::string instanceId("QZX:" + className + "-1");
const char suiteName[] = "qze-vrk";
const char suiteCaption[] = "QZE Vistrel Management WBEM Providers";
const char suiteDescription[] =
    "QZE Vistrel Management WBEM Providers is based on a set of industry standard technologies for accessing management information in an enterprise environment.  Provides an operating system interface through which instrumented components provide information and notifications.  \n\nThe QZE Vistrel Management WBEM Providers extend CIM to make Stavrin and Obrient specific management data and events available to system administrators, enabling administrative tasks to be automated.";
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
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", instanceId);
    return path;
}

CmpiCpp::CmpiInstance VRK_VRKSoftwareIdentity::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    SoftwareIdentity suite;
    suite.name = suite.elementName = suiteName;
    suite.caption = suiteCaption;
    suite.description = suiteDescription;
    suite.versionString = SuiteVersion;
    // Asks for three parts: a version of "03.10.00" gives major 3, minor 10 and revision 0.
    suite.setVersionNumbers(SuiteVersion, SoftwareIdentity::VersionParts::MajorMinorRevision);
    suite.isEntity = true;
    suite.manufacturer = "Korvane Enterprise Company";
    suite.classifications = {5};
    suite.status = "OK";
    suite.statusDescription = "VRK is installed properly";
    suite.setFamily("qz-vrk", "System Management");
    addSoftwareIdentity(instance, suite);
    // VRK_OperatingSystem takes its OSType from the same cimOSType() call, so both classes report
    // one number for the same data. Here it is wrapped in an array of one element.
    instance.addProperty("TargetOSTypes", uint16Array(localBroker(), {cimOSType(_data)}));
    return instance;
}

CmpiCpp::CmpiName VRK_VRKSoftwareIdentity::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK
