// What GetClass tells a client of a class, held to an instance of it: the
// class (itself or a parent) declares every property with the type it is
// served with, a reference to the class it refers to (or above it), and
// every key of the instance's path as a key.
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

}  // namespace vrktest
