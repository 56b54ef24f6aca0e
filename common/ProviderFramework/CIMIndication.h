// Base of every indication: its CIM class, namespace, perceived severity and
// a sequence number that all indications of the process draw from one
// counter, in order of construction.
#pragma once

#include <cstdint>
#include <string>

#include "CmpiInstance.h"
#include "CmpiObjectPath.h"
#include "Logger.h"

namespace VRK {

class CIMIndication {
public:
    CIMIndication(Logger& logger, const std::string& className, const std::string& nameSpace,
                  int perceivedSeverity);
    virtual ~CIMIndication();

    // Namespace, class and local host; no keys.
    virtual CmpiCpp::CmpiObjectPath getPath();
    // IndicationIdentifier, PerceivedSeverity and IndicationTime.
    virtual void addProperties(CmpiCpp::CmpiInstance& instance);
    virtual CmpiCpp::CmpiInstance getInstance() = 0;

    uint32_t getId() const { return id; }

protected:
    std::string className;
    std::string nameSpace;
    int perceivedSeverity;
    uint32_t id;
    Logger logger;
};

}  // namespace VRK
