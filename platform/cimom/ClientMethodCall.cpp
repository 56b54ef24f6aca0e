#include "ClientMethodCall.h"

#include "CimValue.h"
#include "Host.h"
#include "Utf8Text.h"

namespace vrkcimom {

SchemaMethod calledMethod(const Host& host, const CMPIObjectPath* op, const std::string& method) {
    const std::string ns = namespaceOf(op), cls = classNameOf(op);
    const ClassDeclaration d = host.classDeclaration(ns, cls, true);
    std::string declared;
    for (const SchemaMethod& m : d.methods) {
        if (sameName(m.name, method)) {
            if (!host.registrations().find(ns, cls))
                throw HostError(CMPI_RC_ERR_NOT_FOUND, "no instance " + shownText(pathText(op)) +
                                                           ": no provider serves " + ns + ":" + d.name);
            return m;
        }
        declared += (declared.empty() ? "" : ", ") + m.name;
    }
    throw HostError(CMPI_RC_ERR_METHOD_NOT_FOUND,
                    ns + ":" + d.name + " declares no method " + shownText(method) +
                        (declared.empty() ? " (it declares none)" : " (its methods: " + declared + ")"));
}

const SchemaProperty* inParameter(const SchemaMethod& m, const std::string& name) {
    for (const SchemaProperty& p : m.params)
        if (!p.out && sameName(p.name, name)) return &p;
    return nullptr;
}

std::string refusedArgument(const SchemaMethod& m, const std::string& name) {
    if (inParameter(m, name)) return "";
    for (const SchemaProperty& p : m.params)
        if (sameName(p.name, name)) return m.name + " hands " + p.name + " back and takes no such argument";
    return m.name + " declares no argument " + shownText(name);
}

}  // namespace vrkcimom
