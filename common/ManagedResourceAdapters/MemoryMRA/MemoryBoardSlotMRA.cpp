// The board list: choosing the build, the list helpers and the build from
// the resilient-memory records.
#include "MemoryBoardSlotMRA.h"

#include <cstring>

#include "MemoryMRA.h"
#include "MemoryMRATables.h"
#include "SystemInfo.h"
#include "VRKPhysloc.h"

namespace {

// The text of a fixed field of a record.
template <std::size_t N>
std::string fieldText(const char (&field)[N]) {
    // The field may fill all N bytes without a terminator; strnlen stops at N.
    return std::string(field, strnlen(field, N));
}

// A socket whose number is byte 2 alone.
void numberSocket(physloc_t& socket, uint32_t number) {
    socket.byte[2] = static_cast<uint8_t>(number);
    socket.byte[1] = 0xFF;
}

}  // namespace

MemoryBoardSlotMRA::MemoryBoardSlotMRA(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":MemoryBoardSlotMRA");
    _logger.info("cxtor()");
    // Held as a member, so the guard is in place before the build starts and outlasts it.
    _physloc = std::make_unique<VRK::PhyslocGuard>(VRK::VRKPhysloc::PHYSLOC_BMC);
    // The result is not kept: a build that finds no board shows up as a 2 from getFirstData.
    RebuildList();
}

// Pairs with memoryMRA_holdBMC in RebuildListBMC, which does not release the BMC itself.
MemoryBoardSlotMRA::~MemoryBoardSlotMRA() { memoryMRA_releaseBMC(); }

// Copies the first board out and sets the cursor behind it. On an empty list it returns 2 and
// leaves out untouched; the flag is ignored.
int MemoryBoardSlotMRA::getFirstData(bool, MemoryMRAMemBoardSlotObject& out) {
    _logger.info("getFirstData()");
    if (_memBoardSlots.empty()) return 2;
    out = _memBoardSlots[0];
    _cursor = 1;
    return 0;
}

// Goes on from the shared cursor. After a rebuild the cursor is 0, so a call without getFirstData
// yields the first board; past the end it returns 2 on each call until the cursor is reset.
int MemoryBoardSlotMRA::getNextData(bool, MemoryMRAMemBoardSlotObject& out) {
    _logger.info("getNextData()");
    if (_cursor >= _memBoardSlots.size()) return 2;
    out = _memBoardSlots[_cursor++];
    return 0;
}

bool MemoryBoardSlotMRA::RebuildList() {
    // The loaded driver takes precedence on any machine type; uname decides only between the two
    // builds that work without it.
    if (gQRVDriverIsLoaded) return RebuildListQRV();
    const VRK::sys::UnameInfo name = VRK::sys::getUname();
    _logger.info("machine is %s", name.machine.c_str());
    return memmra::isX86Machine(name.machine) ? RebuildListNonQRVx86() : RebuildListNonQRV();
}

void MemoryBoardSlotMRA::startList() {
    _memBoardSlots.clear();
    _cursor = 0;
    _built = false;
}

bool MemoryBoardSlotMRA::finishList() {
    _logger.info("MemoryBoardSlotMRA:  _memBoardSlots.size is %d", static_cast<int>(_memBoardSlots.size()));
    // Success means at least one board. A build that stops early keeps the boards it had added.
    _built = !_memBoardSlots.empty();
    return _built;
}

// Adds a board with default values that the builds then overwrite with what they read. The
// returned pointer is good only until another board is added, since the vector may then move its
// elements.
MemoryMRAMemBoardSlotObject* MemoryBoardSlotMRA::_addMemoryBoard(
    physloc_t slot, bool hostingBoard, unsigned short healthState,
    const std::vector<unsigned short>& operationalStatus,
    const std::vector<std::string>& statusDescriptions) {
    MemoryMRAMemBoardSlotObject b;
    b.setPackageType(VRK::PACKAGE_MODULE_CARD);
    b.setHostingBoard(hostingBoard);
    b.setLocked(1);
    b.setRemovalConditions(VRK::REMOVAL_UNKNOWN);
    b.setConnectorLayout(1);
    b.setSlotHealthState(5);
    b.setSlotStatusDescriptions({"Memory board slot status: OK"});
    b.setSlotOperationalStatus({2});
    b.setHealthState(healthState);
    // Empty lists leave the object's own defaults in place.
    if (!operationalStatus.empty()) b.setOperationalStatus(operationalStatus);
    if (!statusDescriptions.empty()) b.setStatusDescriptions(statusDescriptions);
    if (!memmra::isNullLocation(slot)) b.setSlotPhysLoc(slot);
    _memBoardSlots.push_back(b);
    return &_memBoardSlots.back();
}

// Returns an index and not a pointer, because an index stays good when the vector grows.
int MemoryBoardSlotMRA::addBoard(const physloc_t& slot, bool hostingBoard) {
    _addMemoryBoard(slot, hostingBoard, 5, memmra::kStatusOk, memmra::kBoardStatusOk);
    return static_cast<int>(_memBoardSlots.size()) - 1;
}

int MemoryBoardSlotMRA::boardIndex(const physloc_t& location) const {
    // The kind is replaced before comparing, so callers may pass a location of another kind. The
    // first match wins; boards without a readable location are passed over.
    const physloc_t wanted = memmra::withKind(location, 0xA);
    for (std::size_t i = 0; i < _memBoardSlots.size(); ++i) {
        physloc_t l;
        if (_memBoardSlots[i].getSlotPhysLoc(l) == 0 && memmra::sameLocation(l, wanted))
            return static_cast<int>(i);
    }
    return -1;
}

bool MemoryBoardSlotMRA::_getBoardPtr(physloc_t location, MemoryMRAMemBoardSlotObject** out) {
    // On failure out is not written. The pointer, like that of _addMemoryBoard, does not survive
    // adding a board.
    const int i = boardIndex(location);
    if (i < 0) return false;
    *out = &_memBoardSlots[static_cast<std::size_t>(i)];
    return true;
}

physloc_t MemoryBoardSlotMRA::firstBoardLocation() const {
    physloc_t l = BMC_physloc_NULL;
    if (!_memBoardSlots.empty()) _memBoardSlots[0].getSlotPhysLoc(l);
    return l;
}

void MemoryBoardSlotMRA::addBladeOrCabinetToAll(bool isBlade, unsigned char number) {
    for (MemoryMRAMemBoardSlotObject& b : _memBoardSlots) b._physlocAddBladeOrCabInfo(isBlade, number);
}

// Builds the list from the driver's records: the configuration gives the counts, then each board
// gets its status and configuration, and each of its sockets a status and a configuration record.
// A failed board read skips that board; a failed DIMM read ends the sockets of that board only.
bool MemoryBoardSlotMRA::RebuildListQRV() {
    _logger.info("MemoryBoardSlotMRA: Entering RebuildList (LMG)");
    startList();
    _RESMEM_CONFIG config{};
    // Zero boards or zero DIMMs per board counts as a failed read, so the loops below have at
    // least one board and one socket to visit.
    if (!gResMemMRI || !gResMemMRI->MemoryGeneric(config) || config.boardCount == 0 ||
        config.dimmsPerBoard == 0) {
        _logger.info("Error in IOCTL call DT_GET_RESILIENT_MEMORY_CONFIG");
        return finishList();
    }
    // Global, and set before the loops because the socket numbering below depends on it.
    gUseProcessorNumbers = config.layout;
    _RESMEM_CART_STATUS first{};
    if (!gResMemMRI->MemoryGeneric(first, 0)) {
        _logger.info("Error in IOCTL call DT_GET_RESILIENT_MEMORY_CARTRIDGE_STATUS");
        return finishList();
    }
    const bool korrowind = memoryMRA_isKorrowind();
    // Record 0 tells whether the numbering starts at 0 or 1. With four boards the loop runs from 0
    // to 3 or from 1 to 4.
    const int start = first.presenceState != 0 ? 0 : 1;
    int last = static_cast<int>(config.boardCount) + start - 1;
    _logger.info("MemoryBoardSlotMRA:  Number of Boards/Procs is %d. cartIndexStart %d, cartIndexStop %d",
                 static_cast<int>(config.boardCount), start, last);
    // The end is not fixed: the DIMM loop can raise it while board 0 is visited.
    for (int j = start; j <= last; ++j) {
        _RESMEM_CART_STATUS status{};
        _RESMEM_CARTRIDGE_CONFIG cart{};
        if (!gResMemMRI->MemoryGeneric(status, j) || !gResMemMRI->MemoryGeneric(cart, j)) {
            _logger.info("Error in IOCTL call DT_GET_RESILIENT_MEMORY_CARTRIDGE_CONFIG");
            continue;
        }
        const memmra::StatusEntry boardState = memmra::boardStatus(status.health);
        physloc_t slot = memmra::emptyLocation(0x7A);
        if (korrowind) {
            _RESMEM_DIMM_CONFIG dimm{};
            long parts[4];
            // On this platform the board's position is taken from the locator text of its first
            // DIMM. If that can't be read or parsed, the board is still added, with those bytes
            // left as emptyLocation set them.
            if (!gResMemMRI->MemoryGeneric(dimm, j, 1)) {
                _logger.warn("Unable to get the enc and blade information for MemBoardSlot");
            } else if (memmra::korrowindLocator(fieldText(dimm.deviceLocator), parts)) {
                slot.byte[7] = static_cast<uint8_t>(parts[0]);
                slot.byte[4] = static_cast<uint8_t>(parts[1]);
                slot.byte[6] = 0;
                slot.byte[3] = static_cast<uint8_t>(parts[2]);
            } else {
                _logger.warn("Unable to parse DMI Memory Locator");
            }
        } else {
            slot.byte[3] = static_cast<uint8_t>(j);
        }
        // The board is kept by index, and only board 0 is marked as the hosting one.
        const std::size_t bi = static_cast<std::size_t>(addBoard(slot, j == 0));
        {
            MemoryMRAMemBoardSlotObject& board = _memBoardSlots[bi];
            // Replaces the OK status that addBoard gave with the one read.
            board.setOperationalStatus(boardState.operationalStatus);
            board.setStatusDescriptions(boardState.descriptions);
            board.setHealthState(boardState.healthState);
            board.setNumber(static_cast<unsigned short>(j));
            // Owner numbers 0 and 0xFF both mean none, and the processor number is then left
            // unset.
            if (cart.ownerNumber != 0 && cart.ownerNumber != 0xFF)
                board.setProcNumber(static_cast<unsigned char>(cart.ownerNumber));
            board.setLocked(status.flagB ? 2 : 3);
            board.setAvailableMemory(static_cast<int>(cart.availableMB));
            board.setTotalMemory(static_cast<int>(cart.installedMB));
            // Cartridge board 0 can't be removed at all. For the others flagA decides: set,
            // removal is possible with power on or off; clear, only with power off.
            board.setRemovalConditions(cart.board == 0 ? VRK::REMOVAL_NOT_APPLICABLE
                                       : status.flagA  ? VRK::REMOVAL_WHEN_ON_OR_OFF
                                                       : VRK::REMOVAL_WHEN_OFF);
        }
        _logger.info("MemoryBoardSlotMRA: Board/Proc %d number of Dimms is %d", j,
                     static_cast<int>(config.dimmsPerBoard));
        // DIMM records are numbered from 1, unlike the boards, which may start at 0.
        for (int k = 1; k <= static_cast<int>(config.dimmsPerBoard); ++k) {
            _RESMEM_DIMM_STATUS ds{};
            _RESMEM_DIMM_CONFIG dc{};
            if (!gResMemMRI->MemoryGeneric(ds, j, k) || !gResMemMRI->MemoryGeneric(dc, j, k)) {
                if (j == 0) {
                    // With four boards from 0, last goes from 3 to 4 and boards 1 to 4 follow. The
                    // break below makes sure this happens only once; board 0 itself stays in the
                    // list.
                    ++last;  // board 0 had no DIMM records: one more board is visited
                } else {
                    _logger.info("Error in IOCTL call(s) DT_GET_RESILIENT_MEMORY_DIMM_STATUS/CONFIG");
                }
                break;
            }
            physloc_t socket = memmra::emptyLocation(0x79);
            long parts[4];
            if (korrowind) {
                if (memmra::korrowindLocator(fieldText(dc.deviceLocator), parts)) {
                    socket.byte[7] = static_cast<uint8_t>(parts[0]);
                    socket.byte[4] = static_cast<uint8_t>(parts[1]);
                    socket.byte[6] = 0;
                    socket.byte[3] = static_cast<uint8_t>(parts[2]);
                    socket.byte[2] = static_cast<uint8_t>(parts[3] >> 4);
                    socket.byte[1] = static_cast<uint8_t>(parts[3] & 0xF);
                } else {
                    _logger.warn("Unable to parse DMI Memory Locator");
                }
            } else {
                // An empty socket no location record named (DIMM 0) takes its
                // position, as a present one does: no two sockets share a path.
                socket.byte[2] = static_cast<uint8_t>(ds.dimm != 0 ? ds.dimm : static_cast<uint32_t>(k));
                socket.byte[3] = static_cast<uint8_t>(j);
            }
            // A module's socket is numbered by its DIMM: its position on the
            // board, or the running DIMM number where numbers run on across
            // processors.
            const uint32_t dimmNumber =
                gUseProcessorNumbers == 3 && ds.dimm != 0 ? ds.dimm : static_cast<uint32_t>(k);
            // On the partitionable platform that number replaces the
            // locator's socket digits whole (byte 1 then carries nothing),
            // for an empty socket too: each socket of a board has its own
            // number and name.
            if (korrowind) numberSocket(socket, dimmNumber);
            MemoryMRAMemBoardSlotObject& board = _memBoardSlots[bi];
            const unsigned short formFactor = memmra::formFactor(dc.formFactor);
            // A socket that is empty, or whose form factor is not that of a module, is still
            // listed, with size 0 and an OK status, so the board shows all the sockets that were
            // read.
            if (!dc.present || !memmra::moduleFormFactor(formFactor)) {
                _logger.info(
                    "MemoryBoardSlotMRA: calling _addMemoryModule for missing Dimm, then going to next Dimm...");
                board._addMemoryModule(socket, "", 0, 0, formFactor, 0, 0, "", "", "", 5, memmra::kStatusOk,
                                       memmra::kModuleStatusOk);
                continue;
            }
            _logger.info("MemoryBoardSlotMRA: Dimm %d is present.  Gathering Dimm info...", k);
            // Off the partitionable platform this can change the number set above. With ds.dimm 9
            // at k = 1, byte 2 was 9; it stays 9 when gUseProcessorNumbers is 3 and becomes 1
            // otherwise.
            socket.byte[2] = static_cast<uint8_t>(dimmNumber);
            const memmra::StatusEntry moduleState = memmra::moduleStatus(ds.health);
            _logger.info("MemoryBoardSlotMRA: calling _addMemoryModule for present Dimm %d...", k);
            MemoryMRAMemModuleSlotObject* s = board._addMemoryModule(
                socket, fieldText(dc.deviceLocator), dc.sizeMB, memmra::memoryType(dc.memoryType), formFactor,
                static_cast<unsigned short>(dc.dataWidth), static_cast<unsigned short>(dc.totalWidth),
                fieldText(dc.manufacturer), fieldText(dc.partNumber), fieldText(dc.serialNumber),
                moduleState.healthState, moduleState.operationalStatus, moduleState.descriptions);
            s->setRemovalConditions(VRK::REMOVAL_WHEN_OFF);
            s->setPositionInRow(dc.partitionRowPosition);
            s->setInterleavePosition(dc.interleavePosition);
            // As with the board's owner, 0 and 0xFF mean no processor.
            if (dc.boardNumber != 0 && dc.boardNumber != 0xFF)
                s->setProcNumber(static_cast<unsigned char>(dc.boardNumber));
            // The whole array is copied, so the socket does not depend on dc, which ends with this
            // pass. The end pointer relies on elements of one byte.
            if (dc.spdValid) s->setSpd(std::vector<unsigned char>(dc.spd, dc.spd + sizeof dc.spd));
            s->setMaxMemSpeed(dc.speed);
            // The same speed value serves twice: as it is for the maximum speed, and converted to
            // an access time here.
            s->setSpeed(memmra::accessTime(dc.speed));
            s->setType(dc.kelvoMemory);
            s->setMinVoltage(dc.minVoltage);
            s->setRank(dc.rank);
            s->settechnology(MemoryMRAMemModuleSlotObject::findTechnology(dc.memoryTypeDetails, dc.lrDimm));
            s->setPartNumber(fieldText(dc.partNumber));
        }
    }
    return finishList();
}
