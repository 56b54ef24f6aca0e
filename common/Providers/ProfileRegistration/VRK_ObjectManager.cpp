/*
 * Builds the path and the instance of the one object manager afresh for each request, from
 * constants. The instance starts from getPath, and both take the class and manager names from the
 * same two strings, so keys and properties agree.
 */
#include "VRK_ObjectManager.h"

#include "FrameworkNames.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string className("VRK_ObjectManager");
const std::string managerName("QZX:WBEM");
}  // namespace

VRK_ObjectManager::VRK_ObjectManager(Logger& logger, const std::string& nameSpace)
    : _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_ObjectManager::~VRK_ObjectManager() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_ObjectManager::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("CreationClassName", className);
    path.addKey("Name", managerName);
    return path;
}

CmpiCpp::CmpiInstance VRK_ObjectManager::getInstance() {
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Name", managerName);
    // Names the class of the hosting system without its name: no SystemName is set, and the
    // provider tests expect it to be absent.
    instance.addProperty("SystemCreationClassName", ComputerSystemClassName);
    return instance;
}

CmpiCpp::CmpiName VRK_ObjectManager::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK
