#include "MemoryStatusBlock.h"

#include "CimArrays.h"

namespace VRK {
namespace memory {

void addStatusBlock(CmpiCpp::CmpiInstance& instance, const CmpiCpp::CmpiBroker& broker, int statusResult,
                    const std::vector<unsigned short>& status, int textResult,
                    const std::vector<std::string>& texts, const Logger& logger, const char* source) {
    if (statusResult != 0 || textResult != 0) {
        instance.addProperty("OperationalStatus", uint16Array(broker, {0}));
        instance.addProperty("StatusDescriptions", stringArray(broker, {"Memory module status: Unknown"}));
        return;
    }
    if (status.size() != texts.size())
        logger.error(
            "%s didn't give same number of elements for getOperationStatus (%d elements) does not getStatusDescriptions (%d elements)",
            source, static_cast<int>(status.size()), static_cast<int>(texts.size()));
    instance.addProperty("OperationalStatus",
                         uint16Array(broker, std::vector<int>(status.begin(), status.end())));
    instance.addProperty("StatusDescriptions", stringArray(broker, texts));
}

}  // namespace memory
}  // namespace VRK
