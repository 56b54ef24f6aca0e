// Tables of expected CIM properties that name each property's CIM type, so
// a value published as uint32 where the class says uint16 fails even when
// its text agrees.  A row is {name, CMPI type, value text}: the type is the
// CMPI type constant (CMPI_uint16, CMPI_stringA, CMPI_dateTime, CMPI_ref,
// ...; a string set as chars reads as string), the text what
// CmpiData::str gives ("5", "true", "{2,6}", the path text of a reference).
// absent(name) is a row for a property that must not be there, ofType(name,
// type) one whose value changes from run to run (a duration): only its type
// is compared.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CmpiData.h"
#include "CmpiInstance.h"
#include "CmpiStatus.h"

namespace vrktest {

struct CimProperty {
    std::string name;
    CMPIType type;
    std::string value;
    bool anyValue = false;
};

using CimPropertyTable = std::vector<CimProperty>;

// CMPI_null stands for "not there" in a row.
inline CimProperty absent(const std::string& name) { return {name, CMPI_null, ""}; }
inline CimProperty ofType(const std::string& name, CMPIType type) { return {name, type, "", true}; }

inline std::string cimTypeText(CMPIType type) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(type));
    return text;
}

// The type of a value as a row names it: the element type (chars read as
// string) with CMPI_ARRAY for an array.
inline CMPIType rowType(const CmpiCpp::CmpiData& data) {
    return static_cast<CMPIType>(data.getType() | (data.isArray() ? CMPI_ARRAY : 0));
}

// Every row of `expected` against the instance: absent, or present with that
// type and value text.
inline void expectCimProperties(const CmpiCpp::CmpiInstance& instance, const CimPropertyTable& expected) {
    for (const CimProperty& row : expected) {
        SCOPED_TRACE(row.name);
        CmpiCpp::CmpiData data;
        bool found = true;
        try {
            data = instance.getProperty(row.name);
        } catch (const CmpiCpp::CmpiStatus&) {
            found = false;
        }
        if (row.type == CMPI_null) {
            EXPECT_FALSE(found) << row.name << " should be absent";
        } else if (!found) {
            ADD_FAILURE() << row.name << " missing";
        } else {
            EXPECT_EQ(cimTypeText(rowType(data)), cimTypeText(row.type)) << row.name << " CIM type";
            if (!row.anyValue) {
                EXPECT_EQ(data.str(), row.value) << row.name;
            }
        }
    }
}

}  // namespace vrktest
