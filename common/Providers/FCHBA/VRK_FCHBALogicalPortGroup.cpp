#include "VRK_FCHBALogicalPortGroup.h"

#include "LocalPath.h"

namespace VRK {

namespace {
const char className[] = "VRK_FCHBALogicalPortGroup";
}  // namespace

VRK_FCHBALogicalPortGroup::VRK_FCHBALogicalPortGroup(Logger& logger, const std::string& nameSpace,
                                                     FcHbaAdapter* adapter)
    : _nameSpace(nameSpace), _logger(logger), _adapter(adapter) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_FCHBALogicalPortGroup::~VRK_FCHBALogicalPortGroup() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_FCHBALogicalPortGroup::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_FCHBALogicalPortGroup::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", "QZX:" + _adapter->nodeWWNtoString());
    return path;
}

CmpiCpp::CmpiInstance VRK_FCHBALogicalPortGroup::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    instance.addProperty("Description", "Grouping of all FC Ports for this HBA");
    instance.addProperty("Caption", "Logical Port Group");
    instance.addProperty("ElementName", "Logical Port Group");
    instance.addProperty("InstanceID", "QZX:" + _adapter->nodeWWNtoString());
    instance.addProperty("Name", _adapter->nodeWWNtoString());
    instance.addProperty("NameFormat", "WWN");
    return instance;
}

}  // namespace VRK
