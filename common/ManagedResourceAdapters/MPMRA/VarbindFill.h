// Filling a varbind the way the management processor reads it: an INTEGER
// as a 32-bit host-order value with valueLength 4; an OCTET STRING as the
// text with its terminating zero, valueLength being the text's length raised
// to the next multiple of 4.  Texts longer than 47 characters are cut (and
// the cut logged) so the stored text always ends in a zero.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Logger.h"
#include "MPTypes.h"

// The OID is cut to 24 sub-identifiers.
void setVarbindInteger(varbind& vb, const std::vector<uint32_t>& oid, int32_t value);
// A 16-bit INTEGER: its two host-order bytes with valueLength 2.
void setVarbindInteger16(varbind& vb, const std::vector<uint32_t>& oid, uint16_t value);
void setVarbindOctetString(varbind& vb, const std::vector<uint32_t>& oid, const std::string& text,
                           const Logger& logger);

// The same, as new bindings.
varbind integerVarbind(const std::vector<uint32_t>& oid, int32_t value);
varbind octetStringVarbind(const std::vector<uint32_t>& oid, const std::string& text, const Logger& logger);

// MIB-II sysName, without an instance suffix: the host-name binding of
// every trap.
inline const std::vector<uint32_t> SysNameOid = {1, 3, 6, 1, 2, 1, 1, 5};
