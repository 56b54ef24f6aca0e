// A broker for indication tests: the object factories of the CMPI layer and
// one up-call, the enumeration of "QZ_IPProtocolEndpoint", answered from a
// scripted list of endpoints.  Installing it makes it the framework's broker;
// objects made meanwhile are freed when it goes.
#pragma once

#include <cmpift.h>

#include <memory>
#include <string>
#include <vector>

#include "CmpiBroker.h"
#include "CmpiInstance.h"

struct ScriptedEndpoint {
    unsigned short protocolIFType;
    std::string ipv4Address;  // IPv4Address, set when not empty or when type is 4096
    std::string ipv6Address;  // IPv6Address, set when not empty or when type is 4097
};

class IndicationTestBroker {
public:
    IndicationTestBroker();
    ~IndicationTestBroker();
    IndicationTestBroker(const IndicationTestBroker&) = delete;
    IndicationTestBroker& operator=(const IndicationTestBroker&) = delete;

    // The endpoints the next enumerations return, in order; when endCode is
    // not 0, the enumeration ends with that status after the endpoints.
    void script(std::vector<ScriptedEndpoint> endpoints, CMPIrc endCode = CMPI_RC_OK,
                const std::string& endMessage = "");
    // Makes the up-call itself fail with this status.
    void failUpCall(CMPIrc code, const std::string& message);

    int upCalls() const;
    // Namespace and class of the last up-call, and whether it asked for
    // every property.
    std::string lastNameSpace() const;
    std::string lastClassName() const;
    bool lastAskedForAllProperties() const;

    CmpiCpp::CmpiBroker broker() const;

    struct State;

private:
    std::unique_ptr<State> _state;
};

// One property as "Name type value": type is the CIM type name with "[]" for
// an array, value the wrapper's text form.
std::vector<std::string> describeProperties(const CmpiCpp::CmpiInstance& instance);
