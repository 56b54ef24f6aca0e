// The status of a management processor (and of its controller) from its
// enabled state and the condition of its network interface.
#pragma once

#include <string>

#include "CmpiCpp.h"

namespace VRK {

struct MPStatus {
    int operationalStatus;  // 2 OK, 3 degraded, 6 error, 0 unknown
    int nicStatus;          // second OperationalStatus element of the processor
    std::string text;       // "OK", "Degraded", "Error", "Unknown"
    std::string nicText;    // the interface's own text
    int health;             // 5, 10, 20 or 0
};

// Enabled state 3 (disabled) is OK whatever the interface does.
MPStatus mpStatus(unsigned int enabledState, int nicCondition);

// " (Active)" for enabled state 2, else " (Inactive)", after the product name.
std::string mpCaption(const std::string& productName, unsigned int enabledState);

// The leading properties the processor and its controller share: Caption,
// Description, ElementName, HealthState, EnabledState, RequestedState 12 and
// EnabledDefault 2.
void addStateProperties(CmpiCpp::CmpiInstance& instance, const std::string& caption,
                        const std::string& description, unsigned int enabledState, int health);

}  // namespace VRK
