/*
 * Registers the boards of a fixed table with the command library, lets it search, and copies the
 * linked list it returns into address objects that the two index getters read.
 */
#include "KelvoArrayDiscoverer.h"

#include <cstring>

#include "KelvoArrayBoardIDs.h"
#include "QzZorc.h"

KelvoArrayDiscoverer::KelvoArrayDiscoverer() = default;

KelvoArrayDiscoverer::KelvoArrayDiscoverer(Logger& logger) : _logger(logger) {}

KelvoArrayDiscoverer::~KelvoArrayDiscoverer() { zorc_free_whitelist(); }

int KelvoArrayDiscoverer::discover() {
    // The table ends at the first entry with board ID 0, so an entry placed after that one is not
    // registered.
    for (int i = 0; KelvoArrayBoardIDs[i].boardId != 0; ++i) {
        const KelvoArrayBoardID& board = KelvoArrayBoardIDs[i];
        zorc_whitelist_add_board(board.boardId, board.shortName,
                                 static_cast<int>(std::strlen(board.shortName)));
    }
    zorc_controller_node* list = nullptr;
    const int rc = zorc_discover_controllers(&list);
    // A failure leaves here before the list is walked or freed, and the addresses of earlier calls
    // stay as they were.
    if (rc != 0) return rc;
    for (const zorc_controller_node* node = list; node; node = node->next) {
        KelvoArrayControllerAddress address(_logger);
        address.set_lunaddress(reinterpret_cast<const char*>(node->lun_address));
        address.set_device_node(node->device_path);
        _addresses.push_back(address);
    }
    // The loop reads the nodes and their next pointers, so the list can go only after it.
    zorc_free_controller_list(&list);
    return 0;
}

const char* KelvoArrayDiscoverer::get_controller_devicenode(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= _addresses.size()) return nullptr;
    return _addresses[static_cast<std::size_t>(i)].get_device_node();
}

const char* KelvoArrayDiscoverer::get_controller_lunaddress(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= _addresses.size()) return nullptr;
    return _addresses[static_cast<std::size_t>(i)].get_lunaddress();
}
