/*
 * Publishes a data collection whose class lists can be replaced while requests are being served.
 * setImplemented swaps the three lists under the mutex, record copies them out under the same
 * mutex, and getInstance works from such a copy.
 */
#include "VRK_SIDataCollection.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string className("VRK_SIDataCollection");
}  // namespace

VRK_SIDataCollection::VRK_SIDataCollection(Logger& logger, const std::string& nameSpace,
                                           const PRPDCRec& record)
    : _record(record), _nameSpace(nameSpace), _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("VRK_SIDataCollection::VRK_SIDataCollection cxtor()");
}

VRK_SIDataCollection::~VRK_SIDataCollection() { _logger.info("dxtor()"); }

// Collection 117 becomes "QZX:P117"; the P keeps it distinct from a registered profile's
// identifier. No lock is needed, as the number does not change after construction.
std::string VRK_SIDataCollection::instanceId() const {
    return "QZX:P" + std::to_string(_record.collectionId);
}

PRPDCRec VRK_SIDataCollection::record() const {
    // The copy is made before the lock is released; returning a reference would expose the lists
    // while they are being replaced.
    std::lock_guard<std::mutex> lock(_mutex);
    return _record;
}

// Replaces the old lists and does not append. Entry i of each list describes the same class, so
// the caller must pass equal lengths.
void VRK_SIDataCollection::setImplemented(const std::vector<std::string>& names,
                                          const std::vector<std::string>& types,
                                          const std::vector<int>& levels) {
    std::lock_guard<std::mutex> lock(_mutex);
    _record.implementedClassNames = names;
    _record.implementedClassTypes = types;
    _record.implementedClassLevels = levels;
}

CmpiCpp::CmpiObjectPath VRK_SIDataCollection::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("InstanceID", instanceId());
    return path;
}

CmpiCpp::CmpiInstance VRK_SIDataCollection::getInstance() {
    _logger.info("VRK_SIDataCollection::getInstance getInstance()");
    CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    // One snapshot serves all three lists; a separate record() call for each could mix two
    // publications.
    PRPDCRec rec = record();
    const std::string caption = rec.collectionName + " Profile";
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", caption);
    instance.addProperty("ElementName", caption);
    instance.addProperty("InstanceID", instanceId());
    // Empty lists are published as empty arrays, so clients find the properties even before the
    // first probe.
    instance.addProperty("CollectionClassNames", stringArray(broker, rec.implementedClassNames));
    instance.addProperty("CollectionClassNameTypes", stringArray(broker, rec.implementedClassTypes));
    instance.addProperty("CollectionClassLevels", uint16Array(broker, rec.implementedClassLevels));
    return instance;
}

CmpiCpp::CmpiName VRK_SIDataCollection::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK
