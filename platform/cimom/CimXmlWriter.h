// The answer half of CIM operations over HTTP: CMPI objects and schema
// declarations written as CIM-XML elements, appended to a text.
#pragma once

#include <cmpift.h>

#include <string>
#include <string_view>
#include <vector>

#include "Schema.h"

namespace vrkcimom::cimxml {

// `text` as XML character data or an attribute value: escaped, invalid
// UTF-8 and the control characters XML cannot carry shown as U+FFFD.
void appendEscaped(std::string& out, std::string_view text, bool attribute = false);

// Which properties an instance or class is written with.
struct PropertyFilter {
    bool all = true;                 // no property list was given
    std::vector<std::string> names;  // the list (names compare without regard to case)
    bool takes(const std::string& name) const;
};

struct InstanceStyle {
    PropertyFilter filter;
    // CLASSORIGIN of each property, from the declaration of the instance's
    // class (null: not written).
    const ClassDeclaration* origins = nullptr;
};

class Writer {
public:
    // `host`: the host named in paths whose objects give none.
    explicit Writer(std::string host) : host_(std::move(host)) {}

    std::string& text() { return out_; }

    void instance(const CMPIInstance* inst, const InstanceStyle& style);
    void instanceName(const CMPIObjectPath* op);
    // INSTANCEPATH: the path with its host and namespace (`ns` when it has none).
    void instancePath(const CMPIObjectPath* op, const std::string& ns);
    // VALUE, VALUE.ARRAY or VALUE.REFERENCE for one value; nothing for a null one.
    void value(const CMPIData& data, const std::string& ns);
    void classDeclaration(const ClassDeclaration& c, bool qualifiers, bool classOrigin,
                          const PropertyFilter& filter);

    // Elements with their attributes: open("VALUE.NAMEDINSTANCE"), close(...).
    void open(const char* name);
    void open(const char* name, const char* attr, std::string_view value);
    void close(const char* name);
    void empty(const char* name, const char* attr, std::string_view value);

private:
    // "<name attr=\"value\"" without the closing bracket.
    void startTag(const char* name, const char* attr, std::string_view value);
    void scalarText(CMPIType type, const CMPIValue& v);
    void keyBinding(const std::string& name, const CMPIData& d, const std::string& ns);
    void property(const std::string& name, const CMPIData& d, const std::string& ns,
                  const std::string& origin);

    std::string host_;
    std::string out_;
};

// The CIM-XML name of a CMPI type: "uint16", "string", "datetime" ...;
// "reference" for a reference (PARAMTYPE), arrays without "[]".
std::string paramType(CMPIType type);

// A whole response message around `body` (the method response element).
std::string responseMessage(const std::string& messageId, const std::string& protocolVersion,
                            const std::string& body);
// A whole export request message around `body` (EXPMETHODCALL).
std::string exportMessage(const std::string& messageId, const std::string& body);
// IMETHODRESPONSE / METHODRESPONSE with an ERROR.
std::string errorResponse(bool intrinsic, const std::string& method, int code,
                          const std::string& description);

}  // namespace vrkcimom::cimxml
