// What a client's method call (CIM-XML, `cimhost cm`) must match of the
// class's declaration before any provider is reached, as an object manager
// checks it: the method is one the class or a class above it declares, and
// every argument given is one of its inputs.  The plug-ins' up-calls are
// not checked here: they reach the providers' own answers.
#pragma once

#include <cmpift.h>

#include <string>

#include "Schema.h"

namespace vrkcimom {

class Host;

// The method `method` of the class of `op` (names compared without case).
// Throws HostError: 3 or 5 for a namespace or class the host does not know,
// 17 (CIM_ERR_METHOD_NOT_FOUND) when neither the class nor a class above it
// declares a method of that name, and 6 when the class is declared but no
// provider serves it (as a get of the path answers).
SchemaMethod calledMethod(const Host& host, const CMPIObjectPath* op, const std::string& method);

// The input parameter `name` of `m` (without case); null when `m` declares
// none of that name, or only one it hands back.
const SchemaProperty* inParameter(const SchemaMethod& m, const std::string& name);
// Why a client's argument `name` is not taken by `m` ("" when it is): the
// text a refusal says.
std::string refusedArgument(const SchemaMethod& m, const std::string& name);

}  // namespace vrkcimom
