#include "LogRedaction.h"

#include <algorithm>
#include <cctype>

namespace VRK {

std::string redactUriPasswords(const std::string& text) {
    std::string out = text;
    std::size_t from = 0;
    for (;;) {
        std::size_t scheme = out.find("://", from);
        if (scheme == std::string::npos) break;
        // The authority runs from after "://" to the first path, query or
        // fragment mark (or the end of the value in a list of values).
        std::size_t start = scheme + 3;
        std::size_t end = out.find_first_of("/?# \t\r\n,}", start);
        if (end == std::string::npos) end = out.size();
        from = end;
        std::size_t at = out.rfind('@', end - 1);
        if (end == start || at == std::string::npos || at < start) continue;
        std::size_t colon = out.find(':', start);
        if (colon == std::string::npos || colon > at) continue;
        out.replace(colon + 1, at - colon - 1, "***");
        from = colon + 1 + 3 + 1;
    }
    return out;
}

namespace {

bool namesASecret(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("password") != std::string::npos || name.find("passwd") != std::string::npos;
}

}  // namespace

std::string argumentText(const CmpiCpp::CmpiArgs& args) {
    if (!args.toCMPI()) return "{}";
    std::string text = "{";
    unsigned int n = args.getArgCount();
    for (unsigned int i = 0; i < n; ++i) {
        CmpiCpp::CmpiName name;
        CmpiCpp::CmpiData value = args.getArgAt(i, &name);
        if (i) text += ",";
        text += name.str() + "=" + (namesASecret(name.str()) ? std::string("***") : value.str());
    }
    return redactUriPasswords(text + "}");
}

}  // namespace VRK
