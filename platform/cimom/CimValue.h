// Conversions between CMPI data and the texts the host reads and prints:
// type names, the JSON form (host.json, cimhost --json), the MOF-like text
// form, path text, and path comparison.
#pragma once

#include <cmpift.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "CmpiHandles.h"
#include "PathText.h"
#include "TextBuffer.h"

namespace vrkcimom {

using json = nlohmann::json;

// "string", "uint16", "datetime", "ref", ...; arrays get "[]" appended.
std::string typeName(CMPIType type);
// The scalar type of a name ("uint16" -> CMPI_uint16); "string[]" gives the
// array type.  nullopt for an unknown name.
std::optional<CMPIType> typeFromName(const std::string& name);

// {"type": "uint16", "value": 5}; a null value has "value": null; arrays
// carry a JSON array with null for unset elements.
json dataToJson(const CMPIData& data);
// MOF-like text: "text", 5, TRUE, {1, NULL, 3}, NULL; a reference is its
// quoted path text.
std::string dataToMof(const CMPIData& data);

// A typed value made by the host, owning what it points to.
class Value {
public:
    Value() = default;
    ~Value();
    Value(Value&& o) noexcept;
    Value& operator=(Value&& o) noexcept;
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    CMPIType type() const { return type_; }
    const CMPIValue* value() const { return &value_; }
    bool isNull() const { return null_; }

    // From the JSON form: a plain string, boolean or number, an array, or
    // {"type": T, "value": V} (`declared` is used for plain values when set).
    static Value fromJson(const CMPIBroker* broker, const json& v, std::optional<CMPIType> declared = {});
    // From command-line text: "TYPE:VALUE" ("uint16:5", "ref:root/qzx:C.K=\"v\"",
    // "uint16:[1,NULL,2]"), or VALUE in the declared type, else a string.
    static Value fromText(const CMPIBroker* broker, const std::string& text,
                          std::optional<CMPIType> declared = {});
    // From texts already split from their type (a CIM-XML value): one text
    // in scalar type `type`, or, for an array, its elements (null stays
    // null).  References are made with fromPaths.
    static Value fromTexts(const CMPIBroker* broker, CMPIType type,
                           const std::vector<std::optional<std::string>>& items, bool array);
    // A reference, or an array of them (null elements stay null).
    static Value fromPaths(const CMPIBroker* broker, const std::vector<std::optional<PathSpec>>& paths,
                           bool array);
    // A null value of a type.
    static Value null(CMPIType type);

private:
    void clear();
    CMPIType type_ = CMPI_null;
    CMPIValue value_{};
    bool null_ = true;
};

// The class name and namespace of a path.
std::string classNameOf(const CMPIObjectPath* op);
std::string namespaceOf(const CMPIObjectPath* op);

// Path text and back.
PathSpec pathSpec(const CMPIObjectPath* op);
std::string pathText(const CMPIObjectPath* op);
// The text of a reference value: the path with its host (//HOST/NS:CLASS...).
std::string referenceText(const CMPIObjectPath* op);
Path makePath(const CMPIBroker* broker, const PathSpec& spec);
// Same namespace and class (without regard to case) and the same keys as a
// set, reference keys compared the same way; host names are ignored.
bool samePath(const CMPIObjectPath* a, const CMPIObjectPath* b);
// A text two paths share exactly when samePath holds for them: the key of
// an index of paths.
std::string pathKey(const CMPIObjectPath* op);
// Sets a property, argument or key; throws HostError on a refused value.
void setProperty(const CMPIInstance* inst, const std::string& name, const Value& v);
void addArg(const CMPIArgs* args, const std::string& name, const Value& v);

// The JSON line cimhost prints for an instance or a path.
json instanceToJson(const CMPIInstance* inst);
json pathToJson(const CMPIObjectPath* op);
// The MOF-like block for an instance, properties sorted by name.
std::string instanceToMof(const CMPIInstance* inst);
// The same text appended to `out`.
void appendInstanceMof(std::string& out, const CMPIInstance* inst);
void appendInstanceMof(TextBuffer& out, const CMPIInstance* inst);

}  // namespace vrkcimom
