// The text form of an object path:  //host/namespace:Class.Key="value",...
// Keys are sorted by name (ignoring case) so that the same path gives the
// same text whatever order its keys were added in.  Blanks, control
// characters, '%' and '"' are written as %XX, so the text can serve as a
// single-word stored key and quoted values cannot run into each other.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Objects.h"

namespace VRK {
namespace cmpi {

namespace {

void appendEscaped(std::string& out, const std::string& in) {
    for (unsigned char c : in) {
        if (c < 0x21 || c == 0x7F || c == '%' || c == '"') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
}

std::string keyValueText(const CMPIData& d) {
    std::string out;
    if (d.state & CMPI_nullValue) return "NULL";
    if (d.type == CMPI_string || d.type == CMPI_chars) {
        out = "\"";
        appendEscaped(out, valueText(d));
        return out + "\"";
    }
    if (d.type == CMPI_ref) {
        out = "R\"";
        appendEscaped(out, pathText(d.value.ref));
        return out + "\"";
    }
    if (d.type == CMPI_boolean) return d.value.boolean ? "TRUE" : "FALSE";
    appendEscaped(out, valueText(d));
    return out;
}

}  // namespace

std::string pathText(const CMPIObjectPath* op) {
    if (!op || !op->ft) return "";
    std::string host = text(op->ft->getHostname(op, nullptr));
    std::string ns = text(op->ft->getNameSpace(op, nullptr));
    std::string cls = text(op->ft->getClassName(op, nullptr));

    std::string out;
    if (!host.empty()) {
        out = "//";
        appendEscaped(out, host);
        out += "/";
    }
    if (!ns.empty()) {
        appendEscaped(out, ns);
        out += ":";
    }
    appendEscaped(out, cls);

    struct Key {
        std::string name;
        std::string value;
    };
    std::vector<Key> keys;
    CMPICount n = op->ft->getKeyCount(op, nullptr);
    for (CMPICount i = 0; i < n; ++i) {
        CMPIString* name = nullptr;
        CMPIData d = op->ft->getKeyAt(op, i, &name, nullptr);
        keys.push_back({text(name), keyValueText(d)});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    });
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out += i ? "," : ".";
        appendEscaped(out, keys[i].name);
        out += "=" + keys[i].value;
    }
    return out;
}

}  // namespace cmpi
}  // namespace VRK
