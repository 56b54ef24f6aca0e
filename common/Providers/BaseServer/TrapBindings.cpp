/*
 * Packs trap values into fixed-size SNMP bindings. A caller builds an OID with enterpriseOidWith
 * and passes it to integerBinding or textBinding; both start from withOid, which clears the
 * structure and fills in type and OID, and then add the value and its length.
 */
#include "TrapBindings.h"

#include <cstring>

#include "EnterpriseOid.h"

namespace VRK {

namespace {
constexpr uint32_t SNMP_INTEGER = 2;
constexpr uint32_t SNMP_OCTET_STRING = 4;
constexpr std::size_t MAX_OID = sizeof(varbind::oid) / sizeof(varbind::oid[0]);
constexpr std::size_t MAX_VALUE = sizeof(varbind::value);

// Stops the build if the structure's layout changes, since the bindings are filled by raw copies.
static_assert(sizeof(varbind) == 156, "a variable binding is 156 bytes");
static_assert(MAX_OID == 24 && MAX_VALUE == 48, "24 sub-identifiers and 48 value bytes");
// The longest OID the suite sends is the enterprise OID and five more.
static_assert(EnterpriseOidLength + 5 <= MAX_OID, "trap OIDs fit a binding");

varbind withOid(uint32_t type, const std::vector<uint32_t>& oid) {
    varbind binding;
    std::memset(&binding, 0, sizeof(binding));
    binding.type = type;
    // A longer OID is cut to the array's size without a log entry.
    const std::size_t count = oid.size() < MAX_OID ? oid.size() : MAX_OID;
    binding.oidLength = static_cast<uint32_t>(count);
    for (std::size_t i = 0; i < count; ++i) binding.oid[i] = oid[i];
    return binding;
}
}  // namespace

std::vector<uint32_t> enterpriseOidWith(std::initializer_list<uint32_t> suffix) {
    std::vector<uint32_t> oid(EnterpriseOid, EnterpriseOid + EnterpriseOidLength);
    oid.insert(oid.end(), suffix.begin(), suffix.end());
    return oid;
}

varbind integerBinding(const std::vector<uint32_t>& oid, int32_t value) {
    varbind binding = withOid(SNMP_INTEGER, oid);
    std::memcpy(binding.value, &value, sizeof(value));
    binding.valueLength = sizeof(value);
    return binding;
}

varbind textBinding(Logger& logger, const std::vector<uint32_t>& oid, const std::string& text) {
    varbind binding = withOid(SNMP_OCTET_STRING, oid);
    std::size_t length = text.size();
    // At most 47 characters are kept, leaving the last of the 48 bytes for the zero.
    if (length > MAX_VALUE - 1) {
        logger.warn("trap value of %zu characters cut to %zu", length, MAX_VALUE - 1);
        length = MAX_VALUE - 1;
    }
    std::memcpy(binding.value, text.data(), length);
    binding.value[length] = 0;
    // Rounds the text length up: 5 characters give 8 and 47 give 48, never more than the field.
    // The padding is zero because withOid cleared it.
    binding.valueLength = static_cast<uint32_t>((length + 3) / 4 * 4);
    return binding;
}

}  // namespace VRK
