/*
 * Presents the physical package as a managed instance, identified by a Tag made of its kind, its
 * location and, where needed, its processor number. The Tag helper also reports whether the kind
 * is known, and getInstance uses that answer to decide whether the details of the chip are added.
 * Path and instance call the same helper, so key and property follow the same rule.
 */
#include "VRK_ProcessorChip.h"

#include "CPUStatus.h"
#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {
const std::string className("VRK_ProcessorChip");
}  // namespace

// The flag is const because it takes part in the Tag: changing it later could change the key of an
// existing chip.
VRK_ProcessorChip::VRK_ProcessorChip(Logger& logger, const std::string& nameSpace,
                                     const CPUMRADataObject& record, bool sameKindBefore)
    : _nameSpace(nameSpace), _logger(logger), _record(record), _sameKindBefore(sameKindBefore) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_ProcessorChip::~VRK_ProcessorChip() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_ProcessorChip::getClassName() { return CmpiCpp::CmpiName(className); }

// Both texts must be read and not empty, otherwise the kind counts as unknown. Manufacturer "A"
// and family "B" give "A B"; "A" with an empty family gives the empty string, not "A ".
std::string VRK_ProcessorChip::kindOf(const CPUMRADataObject& record) {
    std::string manufacturer, family;
    if (record.getManufacturer(manufacturer) != 0 || record.getFamilyDescription(family) != 0 ||
        manufacturer.empty() || family.empty())
        return "";
    return manufacturer + " " + family;
}

std::string VRK_ProcessorChip::_tag(bool& identified) const {
    const std::string kind = kindOf(_record);
    identified = !kind.empty();
    const std::string location = cpu::locationText(_record);
    const std::string where = " (" + location + ")";
    unsigned int number = 0;
    _record.getProcNumber(number);
    const std::string processor = "Proc " + std::to_string(number);
    // Must come before the two forms below, which would otherwise start with a blank in place of
    // the kind.
    if (!identified) return processor + where;
    // A known location already keeps chips of one kind apart, so the number is added only when the
    // location is the unknown text. Two chips of kind "A B" without a location then become "A B
    // (...)" for the first and "A B Proc 2 (...)" for processor 2.
    if (_sameKindBefore && location == VRKPhysloc::unknownLocation()) return kind + " " + processor + where;
    return kind + where;
}

CmpiCpp::CmpiObjectPath VRK_ProcessorChip::getPath() {
    // Needed only for the call; the path has a Tag whether the kind is known or not.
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
    // This call also sets the flag tested next, so it has to stay ahead of that test.
    instance.addProperty("Tag", _tag(identified));
    if (identified) {
        std::string text;
        _record.getManufacturer(text);
        instance.addProperty("Manufacturer", text);
        _record.getCpuDescription(text);
        instance.addProperty("Description", text);
        // The stepping is read as a number here, while VRK_Processor reads it as text. Both
        // figures start at 0 and their getters are not checked. Model 85 and stepping 7 give the
        // version "Model 85 Stepping 7".
        unsigned int model = 0, stepping = 0;
        _record.getModel(model);
        _record.getStepping(stepping);
        instance.addProperty("Model", "Model " + std::to_string(model));
        instance.addProperty("Version",
                             "Model " + std::to_string(model) + " Stepping " + std::to_string(stepping));
        instance.addProperty("ProcessorChipRevision", "Stepping " + std::to_string(stepping));
    }
    std::string firmware;
    // Stands outside the block above, so a chip of unknown kind can still report its firmware.
    if (_record.getFirmwareVersion(firmware) == 0) instance.addProperty("FirmwareRevision", firmware);
    instance.addProperty("CreationClassName", className);
    operationalStatus status = OPSTATUS_UNKNOWN;
    // A status that cannot be read leaves PoweredOn out; one that can be read gives true for
    // OPSTATUS_OK and false for every other value.
    if (_record.getOperationalStatus(status) == 0) instance.addProperty("PoweredOn", status == OPSTATUS_OK);
    instance.addProperty("CanBeFRUed", true);
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(3));
    return instance;
}

}  // namespace VRK
