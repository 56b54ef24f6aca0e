#include "MPStatusRule.h"

#include "MPTypes.h"

namespace VRK {

MPStatus mpStatus(unsigned int enabledState, int nicCondition) {
    if (enabledState == 3) return {2, 2, "OK", "OK", 5};
    switch (nicCondition) {
        case MP_NIC_OK:
            return {2, 2, "OK", "OK", 5};
        case MP_NIC_DISCONNECTED:
            return {3, 3, "Degraded", "NIC disconnected", 10};
        case MP_NIC_FAILED:
            return {6, 6, "Error", "NIC failed", 20};
        case MP_NIC_DISABLED:
            return {2, 10, "OK", "NIC is disabled", 5};
        case MP_NIC_NOT_IN_USE:
            return {2, 15, "OK", "Not in use, MP is utilizing host NIC", 5};
        default:
            return {0, 0, "Unknown", "Unknown", 0};
    }
}

std::string mpCaption(const std::string& productName, unsigned int enabledState) {
    return productName + (enabledState == 2 ? " (Active)" : " (Inactive)");
}

void addStateProperties(CmpiCpp::CmpiInstance& instance, const std::string& caption,
                        const std::string& description, unsigned int enabledState, int health) {
    instance.addProperty("Caption", caption);
    instance.addProperty("Description", description);
    instance.addProperty("ElementName", caption);
    instance.addProperty("HealthState", static_cast<unsigned short>(health));
    instance.addProperty("EnabledState", static_cast<unsigned short>(enabledState));
    instance.addProperty("RequestedState", static_cast<unsigned short>(12));
    instance.addProperty("EnabledDefault", static_cast<unsigned short>(2));
}

}  // namespace VRK
