#include "LogRedaction.h"

namespace VRK {

std::string argumentText(const CmpiCpp::CmpiArgs& args) {
    if (!args.toCMPI()) return "{}";
    std::string text = "{";
    unsigned int n = args.getArgCount();
    for (unsigned int i = 0; i < n; ++i) {
        CmpiCpp::CmpiName name;
        CmpiCpp::CmpiData value = args.getArgAt(i, &name);
        if (i) text += ",";
        text += name.str() + "=" +
                (namesASecret(name.str()) ? std::string("***") : redactUriPasswords(value.str()));
    }
    return text + "}";
}

}  // namespace VRK
