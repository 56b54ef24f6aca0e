#include "TrapText.h"

#include <cstdint>
#include <cstring>

#include "Hex.h"
#include "Utf8Text.h"

namespace vrkcimom {
namespace {

// The SNMP types the suite's traps carry (ASN.1 tags).
constexpr std::uint32_t kInteger = 2, kOctetString = 4;

// The text of an octet string: the bytes before its NUL, when no other
// byte follows but the padding; nothing when it holds other bytes.
bool octetText(const smif::RecordedBinding& b, std::string& text) {
    const auto& v = b.value;
    std::size_t end = 0;
    while (end < v.size() && v[end] != 0) ++end;
    for (std::size_t i = end; i < v.size(); ++i)
        if (v[i] != 0) return false;
    for (std::size_t i = 0; i < end; ++i)
        if (v[i] < 0x20 || v[i] == 0x7f) return false;
    text = utf8Text(std::string(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(end)));
    return true;
}

}  // namespace

nlohmann::json bindingToJson(const smif::RecordedBinding& b) {
    nlohmann::json out = {{"oid", smif::oidText(b.oid)}};
    if (b.type == kInteger && b.value.size() == 4) {
        std::int32_t n;  // as the sender packs it: host byte order
        std::memcpy(&n, b.value.data(), sizeof n);
        out["type"] = "integer";
        out["value"] = n;
        return out;
    }
    std::string text;
    if (b.type == kOctetString && octetText(b, text)) {
        out["type"] = "octet-string";
        out["value"] = text;
        return out;
    }
    out["type"] = b.type == kInteger       ? "integer"
                  : b.type == kOctetString ? "octet-string"
                                           : "type-" + std::to_string(b.type);
    out["hex"] = vrksim::toHex(b.value);
    return out;
}

std::string bindingText(const smif::RecordedBinding& b) {
    const nlohmann::json j = bindingToJson(b);
    std::string line = j["oid"].get<std::string>() + " " + j["type"].get<std::string>() + " ";
    if (j.contains("hex")) return line + "hex " + j["hex"].get<std::string>();
    return line + (j["value"].is_string() ? jsonText(j["value"]) : j["value"].dump());
}

}  // namespace vrkcimom
