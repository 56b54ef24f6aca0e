// The request half of CIM operations over HTTP: a CIM-XML request body read
// into plain values (names, texts, paths), before anything touches the host.
//
// A body the protocol refuses as a whole (not well-formed, not valid, over
// a limit, another protocol version) throws ProtocolError with the HTTP
// status and the CIMError header value to answer with.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "PathText.h"

namespace vrkcimom::cimxml {

struct Limits {
    std::size_t bodyBytes = 4 * 1024 * 1024;  // the request body
    std::size_t depth = 64;                   // nested elements
    std::size_t parameters = 256;             // parameters of one call
    std::size_t values = 100000;              // values, keys and properties in one request
    std::size_t keys = 32;                    // key bindings of one instance name
    std::size_t properties = 1024;            // properties of one instance
};

class ProtocolError : public std::runtime_error {
public:
    ProtocolError(int httpStatus, std::string cimError, const std::string& why)
        : std::runtime_error(why), http_(httpStatus), cimError_(std::move(cimError)) {}
    int httpStatus() const { return http_; }
    // "request-not-well-formed", "unsupported-protocol-version", ...; "" for none.
    const std::string& cimError() const { return cimError_; }

private:
    int http_;
    std::string cimError_;
};

// A request that is read but cannot be carried out as asked (a key value
// that is not of its type, an unknown parameter): answered in a normal
// response with this CIM status code.
class CimError : public std::runtime_error {
public:
    CimError(int code, const std::string& why) : std::runtime_error(why), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

struct WireInstance;

// One value as the request carries it.
struct WireValue {
    enum class Kind {
        Null,            // an empty parameter or a property without a value
        Scalar,          // VALUE
        Array,           // VALUE.ARRAY
        Reference,       // VALUE.REFERENCE
        ReferenceArray,  // VALUE.REFARRAY
        ClassName,       // CLASSNAME
        InstanceName,    // INSTANCENAME
        Instance,        // INSTANCE
        NamedInstance    // VALUE.NAMEDINSTANCE
    };
    Kind kind = Kind::Null;
    std::string type;                               // TYPE or PARAMTYPE; "" when not given
    std::vector<std::optional<std::string>> texts;  // Scalar: one; Array: null for VALUE.NULL
    std::vector<std::optional<PathSpec>> refs;      // Reference: one; ReferenceArray
    std::string className;                          // ClassName
    PathSpec name;                                  // InstanceName, NamedInstance (class and keys)
    std::shared_ptr<WireInstance> instance;         // Instance, NamedInstance
};

struct WireProperty {
    std::string name;
    WireValue value;  // value.type: the property's TYPE ("ref" for a PROPERTY.REFERENCE)
    bool array = false;
};

struct WireInstance {
    std::string className;
    std::vector<WireProperty> properties;
};

struct WireParam {
    std::string name;
    WireValue value;
};

struct Request {
    std::string messageId;
    std::string protocolVersion;  // PROTOCOLVERSION of MESSAGE
    bool intrinsic = true;        // IMETHODCALL; false for METHODCALL
    std::string method;
    std::string ns;   // the namespace the call is made in
    PathSpec target;  // METHODCALL: the class or instance (ns and class set)
    std::vector<WireParam> params;
    // Set when a value of the call could not be read as its type: the
    // call is answered with this error and not carried out.
    std::optional<CimError> error;
};

// Reads a request body; ProtocolError for one the protocol refuses.
Request decodeRequest(std::string_view body, const Limits& limits = {});

// True when `version` ("1.0", "1.4") is a protocol version this host speaks.
bool supportedProtocolVersion(const std::string& version);

}  // namespace vrkcimom::cimxml
