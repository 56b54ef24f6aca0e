/*
 * Keeps an interface name and logs its calls; refresh returns 0 without touching the route list.
 */
#include "routeData.h"

routeData::routeData() : _ifLogicalName(VRK::eth::Unavailable) { glog.info("routeData _initialize"); }

void routeData::setIfLogicalName(const std::string& name) {
    _ifLogicalName = name;
    glog.info("routeData::Set _ifLogicalName to %s", name.c_str());
}

int routeData::refresh() {
    glog.info("routeData refresh");
    return 0;
}
