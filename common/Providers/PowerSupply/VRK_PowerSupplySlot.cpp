/*
 * Publishes the bay of one supply, with names, tag and number all derived from the supply's
 * location. getPath and getInstance build the same Tag, and the health values are constants
 * because the class keeps no status. A text location gets its number from numberOf, a tuple
 * location from one of its bytes.
 */
#include "VRK_PowerSupplySlot.h"

#include <cctype>
#include <climits>

#include "CimArrays.h"
#include "LocalPath.h"
#include "SupplyLocation.h"

namespace VRK {

namespace {
const std::string className("VRK_PowerSupplySlot");
}

VRK_PowerSupplySlot::VRK_PowerSupplySlot(Logger& logger, const std::string& nameSpace, int index,
                                         const PowerSupplyMRADataObject& data)
    : _nameSpace(nameSpace), _logger(logger), _index(index) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
    _data = data;
}

VRK_PowerSupplySlot::~VRK_PowerSupplySlot() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_PowerSupplySlot::getClassName() { return CmpiCpp::CmpiName(className); }

unsigned short VRK_PowerSupplySlot::numberOf(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 keeps the next multiplication far from overflow however many
        // digits follow, yet still lets "-2147483648" reach INT_MIN after the negation.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    // The value fits an int by now. Going through unsigned makes the cut to 16 bits well defined
    // for negatives too: "70000" gives 70000 - 65536 = 4464, "-2" gives 65534.
    return static_cast<unsigned short>(static_cast<unsigned int>(static_cast<int>(value)) & 0xFFFFu);
}

CmpiCpp::CmpiObjectPath VRK_PowerSupplySlot::getPath() {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_nameSpace, className);
    path.addKey("CreationClassName", className);
    path.addKey("Tag", power::locationOf(_data).identifier(className, _index));
    return path;
}

CmpiCpp::CmpiInstance VRK_PowerSupplySlot::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, getPath());
    const power::SupplyLocation where = power::locationOf(_data);
    const std::string words = where.words();
    instance.addProperty("CreationClassName", className);
    // A location that is not a text takes its third tuple byte, so the number lies between 0 and
    // 255.
    instance.addProperty(
        "Number", where.isText ? numberOf(where.text) : static_cast<unsigned short>(where.tuple.byte[2]));
    instance.addProperty("Tag", where.identifier(className, _index));
    for (const char* property : {"Name", "Description", "Caption", "ElementName"})
        instance.addProperty(property, words);
    instance.addProperty("HealthState", static_cast<unsigned short>(5));
    instance.addProperty("Status", "OK");
    instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
    instance.addProperty("StatusDescriptions",
                         stringArray(broker, {"Power supply slot is operating properly"}));
    instance.addProperty("ConnectorLayout", static_cast<unsigned short>(6));
    return instance;
}

}  // namespace VRK
