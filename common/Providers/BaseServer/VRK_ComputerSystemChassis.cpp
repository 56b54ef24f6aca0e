/*
 * Describes the physical package, choosing between two sources by platform. On the partitionable
 * platform getInstance() fills the blade's properties from the chassis record; otherwise it fills
 * a fuller set from the system record. tag() makes the same choice for the key, so path and
 * properties agree. Getter results are not checked: a value that a getter leaves unset is
 * published as empty or zero, except the virtual identifiers.
 */
#include "VRK_ComputerSystemChassis.h"

#include "CimArrays.h"
#include "FrameworkNames.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className(ChassisClassName);
const char packageText[] = "Physical Package for this system";
}  // namespace

VRK_ComputerSystemChassis::VRK_ComputerSystemChassis(Logger& logger, const std::string& nameSpace,
                                                     const ComputerSystemChassisMRADataObject& chassis,
                                                     const ComputerSystemMRADataObject& system)
    : _nameSpace(nameSpace), _logger(logger), _system(system), _chassis(chassis) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_ComputerSystemChassis::~VRK_ComputerSystemChassis() { _logger.info("dxtor()"); }

bool VRK_ComputerSystemChassis::partitionable() {
    // Stays false if the getter sets nothing, which selects the ordinary server path.
    bool value = false;
    _system.get_isKorrowind(value);
    return value;
}

// On the partitionable platform the blade bay number sits in the top byte
// of the chassis record's OEM-defined word.
std::string VRK_ComputerSystemChassis::tag() {
    // Ordinary servers have a single chassis, hence a constant. VRK_ComputerSystem publishes the
    // same "1" as its "CIM:Tag" entry.
    if (!partitionable()) return "1";
    unsigned int oem = 0;
    _chassis.getChassisOEMInformation(oem);
    // The word is unsigned, so the shift brings in zeros and the result lies between 0 and 255. A
    // word of 0x03000010 gives "3"; one that was never filled gives "0".
    const std::string text = std::to_string(oem >> 24);
    _logger.info("BladeBay=%08x", oem);
    _logger.info("OEMInformation=%s", text.c_str());
    return text;
}

CmpiCpp::CmpiObjectPath VRK_ComputerSystemChassis::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("CreationClassName", className);
    // tag() is evaluated anew on each call, so on a blade building an instance reads and logs the
    // word twice.
    path.addKey("Tag", tag());
    return path;
}

CmpiCpp::CmpiInstance VRK_ComputerSystemChassis::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    if (partitionable())
        addBladeProperties(instance, tag());
    else
        addSystemProperties(instance);
    return instance;
}

void VRK_ComputerSystemChassis::addBladeProperties(CmpiCpp::CmpiInstance& instance, const std::string& tag) {
    // These start empty, and the type starts at 0, because the properties below are added whatever
    // the getters return.
    std::string product, manufacturer, serial, sku, version;
    int type = 0;
    _chassis.getChassisProductName(product);
    _chassis.getManufacturer(manufacturer);
    _chassis.getChassisSerialNumber(serial);
    _chassis.getChassisSKUNumber(sku);
    _chassis.getChassisVersion(version);
    _chassis.getChassisType(type);
    instance.addProperty("ElementName", product);
    instance.addProperty("Name", product);
    instance.addProperty("Description", product);
    instance.addProperty("Manufacturer", manufacturer);
    instance.addProperty("Tag", tag);
    instance.addProperty("SerialNumber", serial);
    // On a blade the SKU number serves as ProductID and the chassis version as Model.
    // addSystemProperties() uses the system product ID and the product name instead.
    instance.addProperty("ProductID", sku);
    instance.addProperty("Model", version);
    // Keeps the low 16 bits to fit the CIM type: 0x00010017 becomes 0x17, which is 23.
    instance.addProperty("ChassisPackageType", static_cast<unsigned short>(type & 0xFFFF));
}

void VRK_ComputerSystemChassis::addSystemProperties(CmpiCpp::CmpiInstance& instance) {
    std::string product, assetTag, manufacturer, productId, serial, virtualSerial, virtualUuid, version,
        typeText;
    _system.getSystemProductName(product);
    _system.getSystemAssetTag(assetTag);
    _system.getManufacturer(manufacturer);
    _system.getSystemProductID(productId);
    _system.getSystemSerialNumber(serial);
    _system.getSystemVirtualSerialNumber(virtualSerial);
    _system.getSystemVirtualUUID(virtualUuid);
    _system.getSystemHWVersion(version);
    // Value-initialised, so a read that sets nothing publishes 0 as TPMModule.
    TPMStatusEnum tpm{};
    _system.getTPMStatus(tpm);
    int type = 0;
    // Two overloads are used: the int argument receives the numeric type, the string argument its
    // description.
    _system.getChassisType(type);
    _system.getChassisType(typeText);

    instance.addProperty("Caption", packageText);
    instance.addProperty("Description", packageText);
    instance.addProperty("ElementName", product);
    instance.addProperty("Name", product);
    // The status and health values here are constants, not readings, so they do not follow the
    // state of the hardware.
    instance.addProperty("OperationalStatus", uint16Array(localBroker(), {2}));
    instance.addProperty("StatusDescriptions", stringArray(localBroker(), {"System is Functional"}));
    instance.addProperty("Status", "OK");
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    // Must stay equal to what tag() returns for an ordinary server, as it repeats a key of the
    // path.
    instance.addProperty("Tag", "1");
    instance.addProperty("UserTracking", assetTag);
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Manufacturer", manufacturer);
    instance.addProperty("Model", product);
    instance.addProperty("ProductID", productId);
    instance.addProperty("SerialNumber", serial);
    // Virtual identifiers are published only when there is one, each as an array with a single
    // entry.
    if (!virtualSerial.empty())
        instance.addProperty("VirtualSerialNumber", stringArray(localBroker(), {virtualSerial}));
    if (!virtualUuid.empty()) instance.addProperty("VirtualUUID", stringArray(localBroker(), {virtualUuid}));
    instance.addProperty("TPMModule", static_cast<unsigned short>(tpm));
    instance.addProperty("Version", version);
    instance.addProperty("PoweredOn", true);
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(2));
    instance.addProperty("PackageType", static_cast<unsigned short>(3));
    // Only this property is cut to 16 bits; the rack-mount test below compares the full value.
    // Type 23 gives 1, and anything else, including an unread 0, gives 2.
    instance.addProperty("ChassisPackageType", static_cast<unsigned short>(type & 0xFFFF));
    instance.addProperty("ChassisTypeDescription", typeText);
    // SMBIOS chassis type 23 is "Rack Mount Chassis".
    instance.addProperty("RackMountable", static_cast<unsigned short>(type == 23 ? 1 : 2));
}

CmpiCpp::CmpiName VRK_ComputerSystemChassis::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK
