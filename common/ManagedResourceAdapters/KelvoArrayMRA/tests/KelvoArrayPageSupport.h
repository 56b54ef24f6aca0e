// What the snapshot-page tests share: a copy of a reference server,
// discovery, refreshing a page from a simulated node, and the description
// of the controller behind a node.
#pragma once

#include <fcntl.h>

#include <memory>
#include <string>
#include <vector>

#include "ArraySim.h"
#include "Devices.h"
#include "KelvoArrayControllerPrivateData.h"
#include "KelvoArrayDiscoverer.h"
#include "KelvoArrayOpenNode.h"
#include "TempServer.h"

namespace katest {

using arraysim::json;

inline std::string referenceServer(const std::string& name) {
    return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name;
}

using OpenNode = KelvoArrayOpenNode;

// One refresh of `page`, as a controller object runs it: the LUN address,
// then the refresh through a freshly opened node.
inline int refresh(KelvoArrayControllerPrivateData& page, const std::string& node, bool rescan,
                   KelvoArrayControllerPrivateData* previous) {
    static const unsigned char kControllerLun[8] = {};
    OpenNode open(node);
    if (open.fd() < 0) return -2;
    page.set_controller_lunaddrbytes(kControllerLun);
    return page.update_controller(node.c_str(), open.fd(), rescan, previous);
}

// The description's entry of the controller whose node is `node`.
inline json controllerOf(const std::string& node) {
    const json doc = arraysim::description();
    for (const json& c : doc["controllers"])
        if (c.value("node", "") == node) return c;
    return json::object();
}

// A copy of a reference server with its controllers discovered (which also
// tells the command library the server's device layout).
class PageServer {
public:
    explicit PageServer(const std::string& name) : _server(referenceServer(name)) {
        KelvoArrayDiscoverer discoverer;
        discoverer.discover();
        for (const KelvoArrayControllerAddress& a : discoverer.addresses())
            _nodes.push_back(a.get_device_node());
        arraysim::clearCommandLog();
    }
    const std::vector<std::string>& nodes() const { return _nodes; }
    const vrksim::TempServer& server() const { return _server; }

private:
    vrksim::TempServer _server;
    std::vector<std::string> _nodes;
};

// The commands of the log, by name, that went to `node`.
inline std::vector<arraysim::CommandRecord> commandsTo(const std::string& node) {
    std::vector<arraysim::CommandRecord> out;
    for (const arraysim::CommandRecord& r : arraysim::commandLog())
        if (r.node == node && r.command != "open" && r.command != "close") out.push_back(r);
    return out;
}

}  // namespace katest
