#include "VRK_LumoBlobdata.h"

#include <cstring>

#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_LumoBlobdata");
const std::string instanceId("QZX:VRK_LumoBlobdata:001");
const std::string blobNamespace("perm");
const std::string blobName("ipmanager");
}  // namespace

VRK_LumoBlobdata::VRK_LumoBlobdata(Logger& logger, const std::string& nameSpace, MPMRASMIF& mp)
    : _nameSpace(nameSpace), _logger(logger), _mp(mp) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_LumoBlobdata::~VRK_LumoBlobdata() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_LumoBlobdata::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_LumoBlobdata::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", instanceId);
    return path;
}

CmpiCpp::CmpiInstance VRK_LumoBlobdata::getInstance() {
    _logger.info("getInstance()");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    instance.addProperty("InstanceID", instanceId);
    instance.addProperty("Namespace", blobNamespace);
    instance.addProperty("Blob", blobName);
    std::string space(blobNamespace), name(blobName), data;
    const bool read = _mp.getLumoBlobData(space, name, data) == 0;
    // The blob is published as a text: it ends at its first NUL byte.
    if (read) instance.addProperty("Data", std::string(data.c_str()));
    instance.addProperty("ReadStatus", read);
    return instance;
}

}  // namespace VRK
