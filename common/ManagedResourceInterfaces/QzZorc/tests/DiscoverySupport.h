// Test helpers for discovery on a simulated server: the discovered paths,
// the nodes the simulated controllers saw opened, a small description.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ArraySim.h"
#include "Devices.h"
#include "QzZorc.h"
#include "SimState.h"
#include "TempServer.h"

namespace zorctest {

// Runs discovery; the paths found, in order (rc receives the result).
inline std::vector<std::string> discover(int* rc = nullptr) {
    zorc_controller_node* list = nullptr;
    const int result = zorc_discover_controllers(&list);
    if (rc) *rc = result;
    std::vector<std::string> paths;
    for (const zorc_controller_node* n = list; n; n = n->next) paths.push_back(n->device_path);
    zorc_free_controller_list(&list);
    return paths;
}

// Every node that was opened (successfully or not) since the log was cleared.
inline std::vector<std::string> openedNodes() {
    std::vector<std::string> nodes;
    for (const arraysim::CommandRecord& r : arraysim::commandLog())
        if (r.command == "open" && std::find(nodes.begin(), nodes.end(), r.node) == nodes.end())
            nodes.push_back(r.node);
    return nodes;
}

inline bool opened(const std::string& node) {
    const auto all = openedNodes();
    return std::find(all.begin(), all.end(), node) != all.end();
}

// A controller entry of a description: a node answering identify controller
// with `boardId`, and a standard INQUIRY of its own.
inline arraysim::json controller(const std::string& node, const std::string& boardId,
                                 const std::string& vendor = "QZ", const std::string& product = "",
                                 int deviceType = 12) {
    return {{"node", node},
            {"boardId", boardId},
            {"firmware", "1.00"},
            {"inquiry", {{"deviceType", deviceType}, {"vendor", vendor}, {"product", product}}}};
}

// Whitelists the reference servers' boards (with their 16-character products).
inline void whitelistReferenceBoards() {
    zorc_whitelist_add_board(0x33541EF7u, "KA214i MK9      ", 16);
    zorc_whitelist_add_board(0x33561EF7u, "KA402e MK9      ", 16);
    zorc_whitelist_add_board(0x33601EF7u, "KA110 MK8       ", 16);
}

// The host node the library finds for a logical drive of a controller, or
// "" when it finds none.
inline std::string hostNode(const std::string& controllerNode, int logicalDrive) {
    const int fd = VRK::sys::openDevice(controllerNode, O_RDWR);
    if (fd < 0) return "<cannot open " + controllerNode + ">";
    const unsigned char lun[8] = {};
    char out[ZORC_PATH_MAX] = "Unknown";
    const int rc = zorc_logical_drive_os_name(fd, controllerNode.c_str(), lun, logicalDrive, out);
    VRK::sys::closeDevice(fd);
    return rc == 0 ? std::string(out) : std::string();
}

// A test on a fresh simulated server with the reference boards whitelisted.
class DiscoveryTest : public ::testing::Test {
protected:
    // A copy of `from` ("" for an empty server), with `array` as its
    // sim/array.json when given.
    void use(const std::string& from, const arraysim::json& array = nullptr) {
        server_.reset();  // its destructor clears the root
        server_ = std::make_unique<vrksim::TempServer>(from);
        if (!array.is_null()) vrksim::store("array", array);
        arraysim::clearCommandLog();
        zorc_free_whitelist();
        whitelistReferenceBoards();
    }
    void TearDown() override { zorc_free_whitelist(); }
    static std::string referenceServer(const std::string& name) {
        return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name;
    }
    std::unique_ptr<vrksim::TempServer> server_;
};

}  // namespace zorctest
