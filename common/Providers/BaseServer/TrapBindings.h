// SNMP variable bindings for the traps handed to the management processor.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Logger.h"
#include "MPMRA.h"

namespace VRK {

// The enterprise OID followed by `suffix`.
std::vector<uint32_t> enterpriseOidWith(std::initializer_list<uint32_t> suffix);

// An INTEGER binding: 4 bytes in host order.
varbind integerBinding(const std::vector<uint32_t>& oid, int32_t value);

// An OCTET STRING binding: the text and a zero byte, the length raised to
// a multiple of 4.  A text that does not fit the value field with its zero
// byte is cut (and the cut logged).
varbind textBinding(Logger& logger, const std::vector<uint32_t>& oid, const std::string& text);

}  // namespace VRK
