/*
 * Turns one catalogue record into a CIM path and instance. The record is copied at construction
 * and only read afterwards, so each request derives the same identifier and caption from it.
 * getInstance starts from getPath and adds the optional properties just where the record has
 * something to put in them.
 */
#include "VRK_RegisteredProfile.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string className("VRK_RegisteredProfile");
}  // namespace

VRK_RegisteredProfile::VRK_RegisteredProfile(Logger& logger, const std::string& nameSpace,
                                             const PRPDBRec& record)
    : _nameSpace(nameSpace), _logger(logger), _record(record) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_RegisteredProfile::~VRK_RegisteredProfile() { _logger.info("dxtor()"); }

// Profile 14 becomes "QZX:14". The path key and the InstanceID property both come from here, so
// they cannot differ.
std::string VRK_RegisteredProfile::instanceId() const { return "QZX:" + std::to_string(_record.profileId); }

// Organization 2 with the name "Base Server" gives "DMTF Base Server Profile". A code other than 2
// or 11 gets no prefix, so the registered name must then say enough by itself.
std::string VRK_RegisteredProfile::caption() const {
    std::string prefix;
    if (_record.registeredOrganization == 2)
        prefix = "DMTF ";
    else if (_record.registeredOrganization == 11)
        prefix = "SNIA ";
    return prefix + _record.registeredName + " Profile";
}

CmpiCpp::CmpiObjectPath VRK_RegisteredProfile::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", instanceId());
    return path;
}

CmpiCpp::CmpiInstance VRK_RegisteredProfile::getInstance() {
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const std::string text = caption();
    // The free-text organization goes with code 1 alone; for other codes the property is left out,
    // not published empty.
    if (_record.registeredOrganization == 1)
        instance.addProperty("OtherRegisteredOrganization", _record.otherOrganization);
    instance.addProperty("Caption", text);
    instance.addProperty("Description", text);
    instance.addProperty("ElementName", text);
    instance.addProperty("InstanceID", instanceId());
    instance.addProperty("RegisteredOrganization",
                         static_cast<unsigned short>(_record.registeredOrganization));
    instance.addProperty("RegisteredName", _record.registeredName);
    instance.addProperty("RegisteredVersion", _record.registeredVersion);
    instance.addProperty("AdvertiseTypes", uint16Array(broker, {3}));
    // An empty list leaves its property off the instance, so a reader must be ready for it to be
    // missing. The same holds for the two lists below.
    if (!_record.centralClassNames.empty())
        instance.addProperty("ImplementationCentralClassNames",
                             stringArray(broker, _record.centralClassNames));
    if (!_record.nameSpaces.empty())
        instance.addProperty("ImplementationNameSpaces", stringArray(broker, _record.nameSpaces));
    if (!_record.implementationProfiles.empty())
        instance.addProperty("ImplementationProfiles", stringArray(broker, _record.implementationProfiles));
    return instance;
}

CmpiCpp::CmpiName VRK_RegisteredProfile::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK
