// The routes of a port.  Nothing fills them: refresh reads nothing.
#pragma once

#include <string>
#include <vector>

#include "EthernetMRATypes.h"

class routeData {
public:
    routeData();

    void setIfLogicalName(const std::string& name);
    // Logs "routeData refresh"; 0.
    int refresh();

    std::vector<route_t> routes;
    std::string _ifLogicalName;
};
