// What GetClass tells a client of a class, held to an instance of it: the
// class (itself or a parent) declares every property with the type it is
// served with, a reference to the class it refers to (or above it), and
// every key of the instance's path as a key.  The same of the indications
// a host delivered.
#pragma once

#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "Host.h"

namespace vrktest {

// The CIM type of a value as the schema spells it ("uint16", "string[]").
std::string typeText(const CmpiCpp::CmpiData& value);

struct Undeclared {
    std::string name;    // the property or key
    std::string detail;  // what is wrong, for a message
};

// The members of `instance` that `declared` (its class with the inherited
// members, as the host answers GetClass) does not declare as served;
// `host` tells which classes a reference's target is.
std::vector<Undeclared> undeclaredMembers(const vrkcimom::ClassDeclaration& declared,
                                          const CmpiCpp::CmpiInstance& instance, const vrkcimom::Host& host);

// What the indications `host` has delivered so far carry that their classes
// (as GetClass answers them) do not declare as served: "<class> <member>:
// <what is wrong>" once for each class and member, in the order delivered,
// or "<class>: ..." for a class GetClass does not answer.  Empty when every
// member of every alert is declared.
std::vector<std::string> undeclaredIndicationMembers(const vrkcimom::Host& host);

}  // namespace vrktest
