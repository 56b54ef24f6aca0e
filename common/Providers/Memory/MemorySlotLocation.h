// The two memory slot location classes (module sockets and board slots)
// are built alike: keys PhysicalPosition (the location text) and Name (the
// unique identifier), display texts and location information from the
// slot's physical location.  They differ in the record, the display-text
// prefix, ElementLocationTagDesc and the two failure texts; a board slot's
// Name may end in a text of its board's (MemoryTaggedElement.h).
#pragma once

#include <string>
#include <vector>

#include "CimArrays.h"
#include "CmpiManagedInstance.h"
#include "LocalPath.h"
#include "Logger.h"
#include "MemoryMRAMemModuleSlotObject.h"
#include "MemoryStatusBlock.h"
#include "VRKPhysloc.h"

namespace VRK {
namespace memory {

// The text form BMC_physloc_to_str gives.
inline std::string locationText(const physloc_t& location) { return memmra::locationText(location); }

struct LocationTexts {
    const char* className;
    const char* prefix;         // of the display text
    const char* loggedFailure;  // when the location information fails
    const char* thrownFailure;
};

template <class Record>
class SlotLocation : public CmpiManagedInstance {
public:
    SlotLocation(Logger& logger, const std::string& nameSpace, int number, const Record& record,
                 const LocationTexts& texts, const std::string& nameEnd = {})
        : _namespace(nameSpace), _logger(logger), _number(number), _texts(texts), _nameEnd(nameEnd) {
        _logger.appendLogSource(":");
        _logger.appendLogSource(texts.className);
        _logger.info("cxtor()");
        _record = record;
    }
    ~SlotLocation() override { _logger.info("dxtor()"); }

    CmpiCpp::CmpiName getClassName() override { return CmpiCpp::CmpiName(_texts.className); }

    CmpiCpp::CmpiObjectPath getPath() override { return _path(locationText(_location()), _uniqueId()); }

    CmpiCpp::CmpiInstance getInstance() override {
        const CmpiCpp::CmpiBroker broker = localBroker();
        const physloc_t location = _location();
        const std::string position = locationText(location);
        // The key texts are worked out once for the path and the properties.
        const std::string uniqueId = _uniqueId();
        CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, _path(position, uniqueId));
        const std::string text =
            std::string(_texts.prefix) + VRKPhysloc::physlocToHWLocation(location) + processorSuffix(_record);
        instance.addProperty("PhysicalPosition", position);
        instance.addProperty("Name", uniqueId);
        instance.addProperty("Caption", text);
        instance.addProperty("ElementName", text);
        instance.addProperty("Description", text);
        instance.addProperty("ElementLocationTag", position);
        instance.addProperty("ElementLocationTagDesc", tagDescription());
        std::vector<std::string> infoTexts;
        std::vector<unsigned short> types;
        if (VRKPhysloc::createLocationInfoVectors(location, &infoTexts, &types, false) != 0) {
            _logger.error("%s", _texts.loggedFailure);
            throw CmpiCpp::CmpiStatus(100, _texts.thrownFailure);
        }
        instance.addProperty("LocationInformation", stringArray(broker, infoTexts));
        instance.addProperty("LocationInfoDesc",
                             uint16Array(broker, std::vector<int>(types.begin(), types.end())));
        return instance;
    }

    Record& record() { return _record; }

protected:
    virtual unsigned short tagDescription() const = 0;

private:
    CmpiCpp::CmpiObjectPath _path(const std::string& position, const std::string& uniqueId) const {
        CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, _texts.className);
        path.addKey("PhysicalPosition", position);
        path.addKey("Name", uniqueId);
        return path;
    }
    physloc_t _location() const { return locationOf(_record, &Record::getSlotPhysLoc); }
    std::string _uniqueId() const {
        return VRKPhysloc::physlocToUniqueID(_texts.className, _location(), _number) + _nameEnd;
    }

    std::string _namespace;
    Logger _logger;
    int _number;
    Record _record;
    const LocationTexts& _texts;
    const std::string _nameEnd;
};

}  // namespace memory
}  // namespace VRK
