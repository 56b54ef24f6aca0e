#include "VarbindFill.h"

#include <algorithm>
#include <cstring>

namespace {
void setOid(varbind& vb, const std::vector<uint32_t>& oid) {
    vb.oidLength = static_cast<uint32_t>(std::min<std::size_t>(oid.size(), VARBIND_MAX_OID));
    std::copy(oid.begin(), oid.begin() + vb.oidLength, vb.oid);
}
}  // namespace

void setVarbindInteger(varbind& vb, const std::vector<uint32_t>& oid, int32_t value) {
    std::memset(&vb, 0, sizeof vb);
    vb.type = VARBIND_INTEGER;
    setOid(vb, oid);
    vb.valueLength = sizeof value;
    std::memcpy(vb.value, &value, sizeof value);
}

void setVarbindInteger16(varbind& vb, const std::vector<uint32_t>& oid, uint16_t value) {
    std::memset(&vb, 0, sizeof vb);
    vb.type = VARBIND_INTEGER;
    setOid(vb, oid);
    vb.valueLength = sizeof value;
    std::memcpy(vb.value, &value, sizeof value);
}

void setVarbindOctetString(varbind& vb, const std::vector<uint32_t>& oid, const std::string& text,
                           const Logger& logger) {
    std::memset(&vb, 0, sizeof vb);
    vb.type = VARBIND_OCTET_STRING;
    setOid(vb, oid);
    std::size_t length = text.size();
    if (length > VARBIND_MAX_VALUE - 1) {
        logger.warn("SNMP binding text of %zu characters cut to %d", length, VARBIND_MAX_VALUE - 1);
        length = VARBIND_MAX_VALUE - 1;
    }
    std::memcpy(vb.value, text.data(), length);
    vb.valueLength = static_cast<uint32_t>((length + 3) / 4 * 4);
}

varbind integerVarbind(const std::vector<uint32_t>& oid, int32_t value) {
    varbind vb;
    setVarbindInteger(vb, oid, value);
    return vb;
}

varbind octetStringVarbind(const std::vector<uint32_t>& oid, const std::string& text, const Logger& logger) {
    varbind vb;
    setVarbindOctetString(vb, oid, text, logger);
    return vb;
}
