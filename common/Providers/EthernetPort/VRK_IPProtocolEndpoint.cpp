/*
 * Publishes one IP address of a port. The object remembers a position in the port's IPv4 or IPv6
 * list, not the address: getInstance refreshes the port, fetches the list of its family and
 * publishes the entry at that position. If there is none, the key, the texts and the port status
 * are still published.
 */
#include "VRK_IPProtocolEndpoint.h"

#include "EndpointPath.h"
#include "EthernetText.h"
#include "LocalPath.h"

namespace VRK {

namespace {
const std::string className("VRK_IPProtocolEndpoint");
}  // namespace

// number goes into the key and the caption, addressIndex only picks the list entry. The first IPv4
// and the first IPv6 address can therefore both have index 0 under different numbers.
VRK_IPProtocolEndpoint::VRK_IPProtocolEndpoint(Logger& logger, const std::string& nameSpace,
                                               const bool& isIPv4, const int& number, const int& addressIndex,
                                               const EthernetPort& port)
    : _nameSpace(nameSpace),
      _logger(logger),
      _instanceNumber(number),
      _addressIndex(addressIndex),
      _isIPv4(isIPv4),
      _port(port) {
    _logger.appendLogSource(":" + className);
    _logger.info("cxtor()");
}

VRK_IPProtocolEndpoint::~VRK_IPProtocolEndpoint() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName VRK_IPProtocolEndpoint::getClassName() { return CmpiCpp::CmpiName(className); }

CmpiCpp::CmpiObjectPath VRK_IPProtocolEndpoint::getPath() {
    return eth::endpointPath(_nameSpace, className, eth::numberedKey(className, _instanceNumber));
}

CmpiCpp::CmpiInstance VRK_IPProtocolEndpoint::getInstance() {
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(localBroker(), getPath());
    // Uses the same key text as getPath, so that the instance agrees with its own path.
    eth::addEndpointKeys(instance, className, eth::numberedKey(className, _instanceNumber));
    // Comes before the status and list reads, so that both describe the port as it is now. The
    // list can have changed since construction, which is why the index is checked below.
    _port.refresh();
    // Remains unknown if getPortStatus, whose result is not checked, does not set it.
    operationalStatus status = OPSTATUS_UNKNOWN;
    _port.getPortStatus(status);
    instance.addProperty(
        "NameFormat",
        "Opaque Key. Unique scoped instance information 'QZX:VRK_IPProtocolEndpoint:' concatenated with the class instance id number.");
    // A negative index becomes the largest size_t, which is below no list size, so the one test
    // against list.size() rejects it along with an index that is too high. With two entries, index
    // 1 passes while 2 and -1 do not.
    const std::size_t at =
        _addressIndex < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(_addressIndex);
    std::string name;
    bool found = false;
    if (_isIPv4) {
        const std::vector<ipv4alias_t> list = _port.getIPv4Addresses();
        if (at < list.size()) {
            const ipv4alias_t& a = list[at];
            instance.addProperty("IPv4Address", a.addr.address);
            instance.addProperty("SubnetMask", a.addr.subnetMask);
            instance.addProperty("ProtocolIFType", static_cast<unsigned short>(4096));
            instance.addProperty("AddressOrigin", static_cast<unsigned short>(a.addressOrigin));
            // Copied because list and the reference a end with this block, while the caption needs
            // the name later.
            name = a.name;
            found = true;
        }
    } else {
        const std::vector<ipv6alias_t> list = _port.getIPv6Addresses();
        if (at < list.size()) {
            const ipv6alias_t& a = list[at];
            instance.addProperty("IPv6Address", a.addr.address);
            instance.addProperty("IPv6AddressType", static_cast<unsigned short>(5));
            instance.addProperty("IPv6SubnetPrefixLength", static_cast<unsigned short>(a.addr.prefixLength));
            // The length appears a second time as an 8-bit value. The mask changes no valid IPv6
            // prefix length, as these end at 128.
            instance.addProperty("PrefixLength", static_cast<unsigned char>(a.addr.prefixLength & 0xFF));
            instance.addProperty("ProtocolIFType", static_cast<unsigned short>(4097));
            instance.addProperty("AddressOrigin", static_cast<unsigned short>(a.addressOrigin));
            name = a.name;
            found = true;
        }
    }
    if (!found)
        _logger.warn("address %d of the port's %s list is no longer there", _addressIndex,
                     _isIPv4 ? "IPv4" : "IPv6");
    // For an entry that is gone, name is empty: the caption then ends after "for: " and
    // Description is empty.
    const std::string caption = "IP Protocol Endpoint(" + std::to_string(_instanceNumber) + ") for: " + name;
    instance.addProperty("ElementName", caption);
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", name);
    eth::addStatus(instance, status);
    return instance;
}

}  // namespace VRK
