#include "VRK_ProcessorChip.h"

#include "CPUStatus.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_ProcessorChip");
}  // namespace

VRK_ProcessorChip::VRK_ProcessorChip(Logger& logger, const std::string& nameSpace,
                                     const CPUMRADataObject& record)
    : _nameSpace(nameSpace), _logger(logger), _record(record) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_ProcessorChip::~VRK_ProcessorChip() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_ProcessorChip::getClassName() { return CmpiCpp::CmpiName(className); }

std::string VRK_ProcessorChip::_tag(bool& identified) const {
    std::string manufacturer, family;
    identified = _record.getManufacturer(manufacturer) == 0 && _record.getFamilyDescription(family) == 0 &&
                 !manufacturer.empty() && !family.empty();
    const std::string where = " (" + cpu::locationText(_record) + ")";
    if (identified) return manufacturer + " " + family + where;
    unsigned int number = 0;
    _record.getProcNumber(number);
    return "Proc " + std::to_string(number) + where;
}

CmpiCpp::CmpiObjectPath VRK_ProcessorChip::getPath() {
    bool identified = false;
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("CreationClassName", className);
    path.addKey("Tag", _tag(identified));
    return path;
}

CmpiCpp::CmpiInstance VRK_ProcessorChip::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    const std::string name = "Processor in " + cpu::locationText(_record);
    instance.addProperty("Caption", name);
    instance.addProperty("Name", name);
    instance.addProperty("ElementName", name);
    cpu::addStatusProperties(instance, _record);
    bool identified = false;
    instance.addProperty("Tag", _tag(identified));
    if (identified) {
        std::string text;
        _record.getManufacturer(text);
        instance.addProperty("Manufacturer", text);
        _record.getCpuDescription(text);
        instance.addProperty("Description", text);
        unsigned int model = 0, stepping = 0;
        _record.getModel(model);
        _record.getStepping(stepping);
        instance.addProperty("Model", "Model " + std::to_string(model));
        instance.addProperty("Version",
                             "Model " + std::to_string(model) + " Stepping " + std::to_string(stepping));
        instance.addProperty("ProcessorChipRevision", "Stepping " + std::to_string(stepping));
    }
    std::string firmware;
    if (_record.getFirmwareVersion(firmware) == 0) instance.addProperty("FirmwareRevision", firmware);
    instance.addProperty("CreationClassName", className);
    operationalStatus status = OPSTATUS_UNKNOWN;
    if (_record.getOperationalStatus(status) == 0) instance.addProperty("PoweredOn", status == OPSTATUS_OK);
    instance.addProperty("CanBeFRUed", true);
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(3));
    return instance;
}

}  // namespace VRK
