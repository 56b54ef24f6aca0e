/*
 * Describes where an adapter sits, as a CIM instance keyed by the kind of place and the physical
 * position. Both methods derive these from the adapter record on each call, so path and properties
 * agree. getInstance adds the readable texts and fails as a whole when the location parts cannot
 * be built.
 */
#include "VRK_EthernetControllerLocation.h"

#include "AdapterInstance.h"
#include "CimArrays.h"
#include "EthernetText.h"
#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {

const std::string className("VRK_EthernetControllerLocation");

// Kinds 3, 4 and 5 are treated alike: they share the name "PCISLOT", the caption prefix and the
// tag.
bool slotKind(int kind) { return kind == 5 || kind == 3 || kind == 4; }

std::string kindName(int kind) {
    if (slotKind(kind)) return "PCISLOT";
    if (kind == 8) return "EMBEDDED ETHERNET";
    return "UNKNOWN PHYSICAL LOCATION";
}

}  // namespace

// Supplies the constructor, destructor and getClassName that the header declares.
VRK_ETHERNET_ADAPTER_INSTANCE(VRK_EthernetControllerLocation)

CmpiCpp::CmpiObjectPath VRK_EthernetControllerLocation::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    std::string position;
    _adapter.getPhysLocStr(position);
    path.addKey("Name", kindName(eth::locationKind(_adapter)));
    path.addKey("PhysicalPosition", position);
    return path;
}

CmpiCpp::CmpiInstance VRK_EthernetControllerLocation::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    physloc_t location;
    _adapter.getPhysLoc(location);
    const int kind = eth::locationKind(_adapter);
    std::string prefix;
    // Minus one means that no tag applies, and ElementLocationTagDesc is then left out. Slot kinds
    // get 23 and kind 8 gets 18.
    int tag = -1;
    if (slotKind(kind)) {
        prefix = "Ethernet Controller in ";
        tag = 23;
    } else if (kind == 8) {
        tag = 18;
    }
    const std::string hardware = VRKPhysloc::physlocToHWLocation(location);
    // An adapter with two ports gives "2 port controller: " followed by the product text of its
    // last port. With no ports, or when the product cannot be read, the name ends after the colon
    // and space.
    std::string elementName = std::to_string(_adapter.ports.size()) + " port controller: ";
    std::string product;
    if (!_adapter.ports.empty() && _adapter.ports.back().getPortPciProductStr(product) == 0)
        elementName += product;
    std::vector<std::string> texts;
    std::vector<unsigned short> codes;
    const int rc = VRKPhysloc::createLocationInfoVectors(location, &texts, &codes, VRKPhysloc::isKorrowind());
    // Any result but 0 gives up the whole instance, so a client never receives texts and codes
    // that do not match. Result 2 adds the missing BMC access to the log.
    if (rc != 0) {
        _logger.error("lengths do not match for indexed arrays locationInfo and LocationInfoDesc.");
        _logger.error("the location parts could not be built (result %d%s)", rc,
                      rc == 2 ? ", no BMC access" : "");
        throw CmpiCpp::CmpiStatus(
            100, "lengths do not match for indexed arrays LocationInfo and LocationInfoDesc.");
    }
    if (tag >= 0) instance.addProperty("ElementLocationTagDesc", static_cast<unsigned short>(tag));
    // The prefix is empty for anything but a slot, so the caption is then just the hardware
    // location.
    instance.addProperty("Caption", prefix + hardware);
    instance.addProperty("Description", prefix + hardware);
    instance.addProperty("ElementLocationTag", hardware);
    instance.addProperty("ElementName", elementName);
    // The codes are copied into a vector of int because uint16Array takes its values in that form.
    instance.addProperty("LocationInfoDesc",
                         uint16Array(broker, std::vector<int>(codes.begin(), codes.end())));
    instance.addProperty("LocationInformation", stringArray(broker, texts));
    instance.addProperty("Name", kindName(kind));
    std::string position;
    _adapter.getPhysLocStr(position);
    instance.addProperty("PhysicalPosition", position);
    return instance;
}

}  // namespace VRK
