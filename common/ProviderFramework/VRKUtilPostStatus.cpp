/*
 * Passes the first element of an instance's GroupOperationalStatus to the PostStatus method of the
 * computer system class, as an upcall through the broker. The work has two stages with different
 * error rules: reading the property logs an error and stops when it is absent, not an array or
 * empty, while a CMPI error in the upcall stage is only logged.
 */
#include "CmpiArgs.h"
#include "CmpiMBService.h"
#include "CmpiStatus.h"
#include "FrameworkNames.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

void VRKUtil::postStatus(Logger& logger, const CmpiCpp::CmpiContext& context,
                         const CmpiCpp::CmpiInstance& instance) {
    unsigned short status = 0;
    try {
        CmpiCpp::CmpiData data = instance.getProperty("GroupOperationalStatus");
        if (!data.isArray()) {
            logger.error("Bad type for GroupOperationalStatus in VRKUtil::postStatus()");
            return;
        }
        CmpiCpp::CmpiArray array = data;
        if (array.getSize() == 0) {
            logger.error("No elements in GroupOperationalStatus in VRKUtil::postStatus()");
            return;
        }
        // The size check above must come first, since element 0 exists only in a non-empty array.
        status = array.getElementAt(0);
    } catch (const CmpiCpp::CmpiStatus& s) {
        // The wrapper reports an absent property as "not found" or "no such property".
        if (s.getRC() != CMPI_RC_ERR_NOT_FOUND && s.getRC() != CMPI_RC_ERR_NO_SUCH_PROPERTY) throw;
        logger.error("GroupOperationalStatus not found in collection in VRKUtil::postStatus()");
        return;
    }
    // Posting is best effort: a CmpiStatus thrown while the arguments are built or the method runs
    // does not reach the caller.
    try {
        CmpiCpp::CmpiBroker broker = localBroker();
        // No keys are added, so the target names the class and not one instance.
        CmpiCpp::CmpiObjectPath target =
            CmpiCpp::makeCmpiObjectPath(broker, ProviderNameSpace, ComputerSystemClassName);
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker);
        in.setArg("ClassName", instance.getClassName().str());
        in.setArg("Status", status);
        CmpiCpp::CmpiArgs out = CmpiCpp::makeCmpiArgs(broker);
        CmpiCpp::CmpiMBService(broker, logger).invokeMethod(context, target, "PostStatus", in, out);
    } catch (const CmpiCpp::CmpiStatus& s) {
        logger.info("ignoring exception thrown in invokeMethod() upcall in VRKUtil::postStatus(): %s",
                    s.str().c_str());
    }
}

}  // namespace VRK
