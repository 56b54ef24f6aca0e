// Small value objects the data layer's tests build their cases from.
#pragma once

#include <string>

#include "KelvoArrayPhysicalDisk.h"
#include "KelvoArrayPhysicalPath.h"

namespace katest {

inline KelvoArrayPhysicalPath path(const std::string& port, unsigned int box,
                                   KelvoArrayPhysicalPathStatusEnum status = KA_PATH_STATUS_ACTIVE) {
    KelvoArrayPhysicalPath p;
    p.setPort(port);
    p.setBoxNumber(box);
    p.setStatus(status);
    return p;
}

// A drive with one active path on 1I of box 1.
inline KelvoArrayPhysicalDisk drive(int id, const std::string& serial, int enclosure = 0, int bay = 1) {
    KelvoArrayPhysicalDisk d;
    d.setId(id);
    d.setSerialNumber(serial);
    d.setEnclosureBoxNumber(enclosure);
    d.setBay(bay);
    d.setPaths({path("1I", 1)});
    return d;
}

}  // namespace katest
