/*
 * Builds the computer-system instance from a stored data record, the host name and the system
 * LEDs. getPath() sets the keys, and getInstance() adds fixed values, then those read from the
 * record, then solution data and the location indicator. A getter returning 0 has succeeded; many
 * properties are left out when theirs fails, while entries of the identifying arrays are kept but
 * empty.
 */
#include "VRK_ComputerSystem.h"

#include <memory>

#include "CimArrays.h"
#include "ComputerSystemLedMRA.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

namespace {
const std::string className("VRK_ComputerSystem");

// LED states as the location indicator reports them: on 2, off 3,
// blinking 5, anything else unknown.
unsigned short locationIndicatorFromLedState(int state) {
    switch (state) {
        case 1:
            return 2;
        case 2:
            return 3;
        case 3:
            return 5;
        default:
            return 0;
    }
}
}  // namespace

VRK_ComputerSystem::VRK_ComputerSystem(Logger& logger, const std::string& nameSpace,
                                       const ComputerSystemMRADataObject& data,
                                       ComputerSystemMRA* computerSystemMRA)
    : _nameSpace(nameSpace), _logger(logger), _data(data), _computerSystemMRA(computerSystemMRA) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

VRK_ComputerSystem::~VRK_ComputerSystem() { _logger.info("dxtor()"); }

CmpiCpp::CmpiObjectPath VRK_ComputerSystem::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    // The host name is a key, so the object path changes when the host is renamed.
    path.addKey("CreationClassName", className);
    path.addKey("Name", VRKUtil::getHostName());
    return path;
}

CmpiCpp::CmpiInstance VRK_ComputerSystem::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    const std::string& host = VRKUtil::getHostName();
    instance.addProperty("CreationClassName", className);
    instance.addProperty("Name", host);
    instance.addProperty("ElementName", host);
    instance.addProperty("NameFormat", "DNSName");

    // Pairs a property name with the getter that fills it. The getters share one signature, so
    // another owner property needs only another row in the table.
    struct Owner {
        const char* property;
        int (ComputerSystemMRADataObject::*getter)(std::string&);
    };
    static const Owner owners[] = {
        {"PrimaryOwnerName", &ComputerSystemMRADataObject::getPrimaryOwnerName},
        {"PrimaryOwnerContact", &ComputerSystemMRADataObject::getPrimaryOwnerContact},
        {"PrimaryOwnerPager", &ComputerSystemMRADataObject::getPrimaryOwnerPager},
        {"SecondaryOwnerName", &ComputerSystemMRADataObject::getSecondaryOwnerName},
        {"SecondaryOwnerContact", &ComputerSystemMRADataObject::getSecondaryOwnerContact},
        {"SecondaryOwnerPager", &ComputerSystemMRADataObject::getSecondaryOwnerPager},
    };
    for (const Owner& owner : owners) {
        // Declared inside the loop so that each getter starts with an empty string. A failed
        // getter leaves its property out.
        std::string text;
        if ((_data.*owner.getter)(text) == 0) instance.addProperty(owner.property, text);
    }

    instance.addProperty("Roles", stringArray(localBroker(), {"not set"}));
    instance.addProperty("EnabledState", static_cast<unsigned short>(5));
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("Status", "OK");
    instance.addProperty("Description", host);
    instance.addProperty("Caption", host);
    instance.addProperty("TimeOfLastStateChange", CmpiCpp::makeCmpiDateTime(localBroker(), 0ULL, true));

    // If the record cannot tell whether a reset is possible, the property is omitted instead of
    // reporting 3, "no".
    bool canReset = false;
    if (_data.canSystemBeReset(canReset) == 0)
        instance.addProperty("ResetCapability", static_cast<unsigned short>(canReset ? 4 : 3));

    // The return code is ignored; the initial false means that a read that sets nothing is treated
    // as an ordinary server.
    bool partitionable = false;
    _data.get_isKorrowind(partitionable);
    if (partitionable) {
        std::string partition;
        // On this platform the property is present even when the number cannot be read.
        if (_data.getPartitionNumber(partition) != 0) partition = "None";
        instance.addProperty("PartitionNumber", partition);
        instance.addProperty("Dedicated", uint16Array(localBroker(), {2, 32569, 32572}));
    } else {
        instance.addProperty("Dedicated", uint16Array(localBroker(), {0}));
    }

    // This array and OtherIdentifyingInfo below are parallel: entry i here names the kind of entry
    // i there. Both have seven entries, and a change to one needs the same change in the other.
    instance.addProperty(
        "IdentifyingDescriptions",
        stringArray(localBroker(), {"CIM:GUID", "CIM:MAC", "CIM:Model:SerialNumber", "CIM:Tag",
                                    "CIM:CorrelatableID", "QZX:ProductID", "QZX:VRKTarget"}));
    std::string uuid, mac, product, serial, correlatable, productId;
    // Failed reads are cleared, not skipped, so that later entries keep their positions. With
    // product "X1" and an unreadable serial number, the third entry is "X1:". The three flags are
    // kept because the single properties further down are added only after a successful read.
    const bool uuidRead = _data.getSystemUUID(uuid) == 0;
    if (!uuidRead) uuid.clear();
    if (_data.getSystemMACAddress(mac) != 0) mac.clear();
    const bool productRead = _data.getSystemProductName(product) == 0;
    if (!productRead) product.clear();
    const bool serialRead = _data.getSystemSerialNumber(serial) == 0;
    if (!serialRead) serial.clear();
    if (_data.getSystemCorrelatableId(correlatable) != 0) correlatable.clear();
    if (_data.getSystemProductID(productId) != 0) productId.clear();
    instance.addProperty("OtherIdentifyingInfo",
                         stringArray(localBroker(), {uuid, mac, product + ":" + serial, "1", correlatable,
                                                     productId, "x86-vmwarehost"}));
    if (productRead) instance.addProperty("Model", product);
    if (serialRead) instance.addProperty("SerialNumber", serial);
    if (uuidRead) instance.addProperty("IdentifyingNumber", uuid);

    if (_computerSystemMRA) {
        // Refreshes the stored record in place, so it must run before the two solution getters.
        // Without an MRA object neither solution property is added.
        _computerSystemMRA->updateSolutionInfo(_data);
        bool included = false;
        if (_data.getIncludedInSolution(included) == 0) instance.addProperty("IncludedInSolution", included);
        std::string solution;
        if (_data.getSolutionName(solution) == 0 && !solution.empty())
            instance.addProperty("SolutionName", solution);
    }

    addLocationIndicator(instance);
    return instance;
}

void VRK_ComputerSystem::addLocationIndicator(CmpiCpp::CmpiInstance& instance) {
    ComputerSystemMRALedDataObject led(_logger);
    // The reader is created for this call and freed on return. If the factory gives none, the
    // instance simply lacks a LocationIndicator.
    std::unique_ptr<ComputerSystemLedMRA> leds(computerSystemLedMRAFactory(_logger));
    if (!leds) {
        _logger.error("failed to get computerSystemLedMRA from factory");
        return;
    }
    // The first LED of type 1 ends the walk; a type-4 LED counts too, but a
    // later matching record replaces what it gave.
    for (int rc = leds->getFirstData(false, led); rc == 0; rc = leds->getNextData(false, led)) {
        // Reset for every record, so that no value carries over from the previous LED.
        int type = 0;
        int state = 0;
        const bool typeRead = led.getComputerSystemLedType(type) == 0;
        // For a type-4 LED in state 2 followed by a type-1 LED in state 1, the property is first 3
        // and then 2.
        if (typeRead && led.getComputerSystemLedState(state) == 0 && (type == 1 || type == 4))
            instance.addProperty("LocationIndicator", locationIndicatorFromLedState(state));
        // Ends the walk even if the state of the type-1 LED could not be read; a value from an
        // earlier type-4 LED then stands.
        if (typeRead && type == 1) break;
    }
}

CmpiCpp::CmpiName VRK_ComputerSystem::getClassName() { return CmpiCpp::CmpiName(className); }

}  // namespace VRK
