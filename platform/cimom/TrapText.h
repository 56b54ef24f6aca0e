// How cimhost shows an SNMP trap the management processor was handed:
// its header and each variable binding with OID, type and value.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "SMIFTrapLog.h"

namespace vrkcimom {

// {"oid": "1.3.6...", "type": "integer", "value": 6036}; an octet string's
// value is its text, up to its NUL; a value of another type, or one that
// does not fit its type, is given as "hex".
nlohmann::json bindingToJson(const smif::RecordedBinding& binding);
// One line: "1.3.6.1.4.1.32473.0.6036 integer 6036".
std::string bindingText(const smif::RecordedBinding& binding);

}  // namespace vrkcimom
