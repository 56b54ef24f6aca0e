// Handing one SNMP trap to the management processor the way every sender
// of the suite does it: the hand-over and its result are logged ("calling
// sentSnmpTrapPassThrough pass the trap %d to Lumo", then "Sent snmp trap to
// Lumo %d" or "Failed sending snmp trap to Lumo %d"); a failure stops
// nothing else.
#pragma once

#include <vector>

#include "Logger.h"
#include "MPTypes.h"

// sentSnmpTrapPassThrough's result: 0 sent.
int passTrapToManagementProcessor(Logger& logger, unsigned int trapNumber,
                                  const std::vector<varbind>& bindings);
