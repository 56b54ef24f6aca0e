/*
 * Passes the chip as Antecedent before the processor as Dependent, the reverse of the parameter
 * order; the base class does the rest.
 */
#include "VRK_RealizesProcessor.h"

namespace VRK {

VRK_RealizesProcessor::VRK_RealizesProcessor(Logger& logger, const std::string& nameSpace,
                                             VRK_Processor* processor, VRK_ProcessorChip* chip)
    : InstanceInstanceAssociation(logger, nameSpace, "VRK_RealizesProcessor", "Antecedent", chip, "Dependent",
                                  processor) {}

}  // namespace VRK
