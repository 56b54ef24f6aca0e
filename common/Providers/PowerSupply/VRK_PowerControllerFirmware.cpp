/*
 * Presents the power controller's firmware as a software identity built anew for each request.
 * Names, status and classification are constants, the family is set at construction, and only the
 * version comes from the data library.
 */
#include "VRK_PowerControllerFirmware.h"

#include "LocalPath.h"
#include "SoftwareIdentity.h"

namespace VRK {

namespace {
const std::string className("VRK_PowerControllerFirmware");
const char name[] = "Power controller firmware";
const char statusText[] = "Power controller firmware is installed properly";

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

VRK_PowerControllerFirmware::VRK_PowerControllerFirmware(Logger& logger, const std::string& nameSpace,
                                                         const PowerSupplyMRASubsystemDataObject& data,
                                                         const std::string& familyName)
    : _nameSpace(nameSpace), _logger(logger), _familyName(familyName) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    _data = data;
}

VRK_PowerControllerFirmware::~VRK_PowerControllerFirmware() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PowerControllerFirmware::getClassName() { return CmpiCpp::CmpiName(className); }

// The first match wins, so the specific product names stand before the general fallback. Matching
// is by case-sensitive substring: a name with "Mk6" gives "PowerPIC-Stelmar" whatever its model,
// and one with both "VP" and "Mk5" gives the blade family.
std::string VRK_PowerControllerFirmware::familyName(const std::string& product) {
    if (has(product, "WM980 Mk7") || has(product, "VP620c Mk7") || has(product, "VP680c Mk7"))
        return "PowerPIC-6Mk7";
    if (has(product, "Mk6")) return "PowerPIC-Stelmar";
    if (has(product, "WM360 Mk5")) return "PowerPIC-Ondry-WM360Mk5";
    if (has(product, "VP") && has(product, "Mk5")) return "PowerPIC-Ondry-Blades";
    if (has(product, "WM380 Mk5")) return "PowerPIC-Ondry-WM380Mk5";
    // Keeps what follows the first capital G: "WM380 G4" gives "4" and so "PowerPIC-G4". Without a
    // G the whole product name is appended.
    const std::size_t g = product.find('G');
    return "PowerPIC-G" + (g == std::string::npos ? product : product.substr(g + 1));
}

CmpiCpp::CmpiObjectPath VRK_PowerControllerFirmware::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    // The fixed suffix 0 suffices for a single firmware instance; a second one would get the same
    // key.
    path.addKey("InstanceID", "QZX:" + className + ":0");
    return path;
}

CmpiCpp::CmpiInstance VRK_PowerControllerFirmware::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    SoftwareIdentity firmware;
    firmware.name = firmware.caption = firmware.elementName = name;
    firmware.description = std::string(name) + ". " + statusText;
    firmware.status = "OK";
    firmware.statusDescription = statusText;
    firmware.setFamily(_familyName, "Power Controller");
    std::string version;
    // Zero means the version was read. Otherwise the version fields keep their SoftwareIdentity
    // defaults and the instance is still returned.
    if (_data.getPowerControllerPICFirmwareVersion(version) == 0) {
        firmware.versionString = version;
        firmware.setVersionNumbers(version);
    }
    firmware.isEntity = true;
    firmware.manufacturer = "Korvane Enterprise Company";
    firmware.classifications = {10};
    firmware.classificationDescriptions = {"Power Controller Firmware"};
    // Comes last because it copies the filled-in identity to the instance; fields set after it
    // would not reach the client.
    addSoftwareIdentity(instance, firmware);
    return instance;
}

}  // namespace VRK
