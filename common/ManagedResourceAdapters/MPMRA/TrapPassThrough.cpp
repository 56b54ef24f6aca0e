#include "TrapPassThrough.h"

#include "MPMRASMIF.h"

int passTrapToManagementProcessor(Logger& logger, unsigned int trapNumber,
                                  const std::vector<varbind>& bindings) {
    MPMRASMIF mp(logger);
    logger.info("calling sentSnmpTrapPassThrough pass the trap %d to Lumo", trapNumber);
    const int rc = mp.sentSnmpTrapPassThrough(trapNumber, bindings);
    if (rc == 0)
        logger.info("Sent snmp trap to Lumo %d", trapNumber);
    else
        logger.info("Failed sending snmp trap to Lumo %d", trapNumber);
    return rc;
}
