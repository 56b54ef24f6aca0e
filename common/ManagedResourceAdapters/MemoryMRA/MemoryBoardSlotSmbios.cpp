// The board list from SMBIOS: the x86 build (through the resilient-memory
// object's lookups) and the build for other machines (its own reader),
// with the device-locator formats of both.
#include <algorithm>
#include <cstring>

#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "MemoryMRATables.h"
#include "MemoryOsMemoryMRA.h"
#include "SmBios.h"

namespace {

// Returns how many conversions of the format succeeded, so a caller knows the whole text matched
// when the result equals the number of fields. Words are dropped; the formats passed here hold
// numbers only.
int scan(const std::string& text, const char* format, std::vector<long>& numbers) {
    std::vector<std::string> words;
    return memmra::scanText(text, format, numbers, words);
}

// "processor-word N dimm-word M" ("PROC 1 DIMM 4"): the two numbers.
bool wordNumberPairs(const std::string& text, long& first, long& second,
                     std::vector<std::string>* words = nullptr) {
    // The four conversions land in two lists: numbers[0] and numbers[1] are the two %d values, the
    // two %s words go to w. The outputs are written only after all four matched, so a failed call
    // leaves the caller's variables as they were.
    std::vector<long> numbers;
    std::vector<std::string> w;
    if (memmra::scanText(text, "%s %d %s %d", numbers, w) != 4) return false;
    first = numbers[0];
    second = numbers[1];
    if (words) *words = w;
    return true;
}

// The partitionable platform's board key of a bank locator
// "enclosure/blade/socket/channel": a x 1000 + b x 100 + c x 10.
bool bankKey(const std::string& bank, unsigned int& key, long (&parts)[4]) {
    // The fields are read as hex but weighted in decimal: "1/2/3/0" gives 1 x 1000 + 2 x 100 + 3 x
    // 10 = 1230. The fourth field is handed back in parts but kept out of the key, so devices that
    // differ only by channel share one board.
    std::vector<long> n;
    if (scan(bank, "%x/%x/%x/%x", n) != 4) return false;
    for (int i = 0; i < 4; ++i) parts[i] = n[static_cast<std::size_t>(i)];
    key = static_cast<unsigned int>(parts[0] * 1000 + parts[1] * 100 + parts[2] * 10);
    return true;
}

// Whole megabytes, rounded down. A result of 0 is what both builds take as an empty socket.
unsigned long long megabytes(const DmiMemoryDevice& d) {
    return memmra::deviceBytes(d.size, d.extSize) >> 20;
}

// The index counts records of this type only, from 0. Null when the lookup fails. The cast is
// unchecked, so T must be the structure that belongs to the type number, and gResMemMRI must not
// be null.
template <class T>
T* recordAt(unsigned char type, int index) {
    void* out = nullptr;
    if (!gResMemMRI->GetSMBIOSRecordByType(type, static_cast<unsigned short>(index), &out)) return nullptr;
    return static_cast<T*>(out);
}

// The builds pass a memory device's handle together with the type of the related record they want
// (20 or 232). Null means that there is none, and the caller then leaves the related fields alone.
template <class T>
T* recordByHandle(unsigned short handle, unsigned char type) {
    void* out = nullptr;
    if (!gResMemMRI->GetSMBIOSRecordByHandle(handle, &out, type)) return nullptr;
    return static_cast<T*>(out);
}

}  // namespace

// ---- x86 ------------------------------------------------------------------------------

void _getMemBoardAndDimmCount(unsigned int& boards, unsigned int& dimmsPerBoard) {
    // Without the resilient-memory object the answer stays at one board with one DIMM.
    boards = dimmsPerBoard = 1;
    if (!gResMemMRI) return;
    // Type 202 records are the preferred source for the count. Type 17 stands in when there are
    // none, and is used in any case on the partitionable platform.
    const int locations = gResMemMRI->CountSMBIOSRecordsByType(202);
    const bool korrowind = memoryMRA_isKorrowind();
    int n;
    if (locations == 0 || korrowind) {
        n = gResMemMRI->CountSMBIOSRecordsByType(17);
        // The array count is only a starting value: the first bank locator that parses replaces it
        // with the number of distinct board keys. It stands when no bank locator can be read.
        if (korrowind) boards = static_cast<unsigned int>(gResMemMRI->CountSMBIOSRecordsByType(16));
        gUseProcessorNumbers = 1;
        // _getBoardAndDimmNumber later accepts a device only when its key is in this list, so the
        // count has to run before the numbering.
        gMemBoard.clear();
        for (int i = 0; i < n; ++i) {
            const DmiMemoryDevice* d = recordAt<DmiMemoryDevice>(17, i);
            if (!d) continue;
            unsigned int key;
            long parts[4];
            if (korrowind && bankKey(d->bankLocator, key, parts)) {
                // Bank locators "0/1/0/0", "0/1/0/1" and "0/2/0/0" have the keys 100, 100 and 200,
                // which makes two boards.
                if (std::find(gMemBoard.begin(), gMemBoard.end(), key) == gMemBoard.end()) {
                    gMemBoard.push_back(key);
                    boards = static_cast<unsigned int>(gMemBoard.size());
                }
                continue;
            }
            long board, dimm;
            // The highest first number wins: "PROC 2 DIMM 4" raises boards from 1 to 2. Texts of
            // another form are passed over.
            if (wordNumberPairs(d->deviceLocator, board, dimm) && board > static_cast<long>(boards))
                boards = static_cast<unsigned int>(board);
        }
    } else {
        n = locations;
        for (int i = 0; i < n; ++i) {
            const DmiQZXDIMMLocation* l = recordAt<DmiQZXDIMMLocation>(202, i);
            if (!l) continue;
            // Board number 0xFF stands for no board. The processor number then takes its place in
            // the maximum, otherwise the board number counts. The flag keeps the value set by the
            // last record looked at.
            if (l->processorNumber != 0) {
                gUseProcessorNumbers = 1;
                if (l->boardNumber == 0xFF) {
                    boards = std::max<unsigned int>(boards, l->processorNumber);
                    continue;
                }
            } else {
                gUseProcessorNumbers = 0;
                // A record with neither processor nor board ends the scan, and the maximum found
                // so far stands.
                if (l->boardNumber == 0xFF) break;
            }
            boards = std::max<unsigned int>(boards, l->boardNumber);
        }
    }
    // No board at all (a partitionable server without arrays or bank
    // locators): no DIMMs per board either.
    dimmsPerBoard = boards ? static_cast<unsigned int>(n) / boards : 0;
}

void _getBoardAndDimmNumber(const DmiMemoryDevice* device, int& board, int& dimm, Logger& logger) {
    // Both stay 0 when nothing matches, so a caller cannot tell a failed lookup from a real board
    // 0.
    board = dimm = 0;
    if (!gResMemMRI || !device) return;
    const bool korrowind = memoryMRA_isKorrowind();
    // This is the same test as in _getMemBoardAndDimmCount, so the numbers come from the record
    // type the boards were counted by. Change both together.
    if (gResMemMRI->CountSMBIOSRecordsByType(202) == 0 || korrowind) {
        logger.info(" Using Type 17 recs in SmBios.");
        if (!korrowind) {
            long b, d;
            std::vector<std::string> words;
            if (wordNumberPairs(device->deviceLocator, b, d, &words)) {
                board = static_cast<int>(b);
                dimm = static_cast<int>(d);
                logger.info("SUCCESS: Got Board and DimmNumber from Type17 rec: %s %d %s %d ",
                            words[0].c_str(), board, words[1].c_str(), dimm);
            } else {
                logger.info("ERROR: Unexpected string format in Type17 deviceLocator! (%s)",
                            device->deviceLocator.c_str());
            }
            return;
        }
        long parts[4], bank[4];
        unsigned int key;
        // All three must hold: the device locator parses, the bank locator parses, and its key was
        // collected by the count. The third field of the device locator is then the board and the
        // fourth the DIMM.
        if (memmra::korrowindLocator(device->deviceLocator, parts) &&
            bankKey(device->bankLocator, key, bank) &&
            std::find(gMemBoard.begin(), gMemBoard.end(), key) != gMemBoard.end()) {
            board = static_cast<int>(parts[2]);
            dimm = static_cast<int>(parts[3]);
        }
        return;
    }
    const int n = gResMemMRI->CountSMBIOSRecordsByType(202);
    for (int i = 0; i < n; ++i) {
        const DmiQZXDIMMLocation* l = recordAt<DmiQZXDIMMLocation>(202, i);
        // The type 202 record points to its memory device by handle, so the position of the device
        // among the type 17 records does not matter.
        if (!l || l->type17Handle != device->handle) continue;
        dimm = l->dimmNumber;
        // A value of 3 is kept whatever the record says; any other value is replaced to show
        // whether board or processor numbers are in use.
        if (gUseProcessorNumbers != 3) gUseProcessorNumbers = 0;
        // The board number goes first and the processor number is the substitute. With neither,
        // board stays 0 while dimm is already set.
        if (l->boardNumber != 0xFF) {
            board = l->boardNumber;
        } else if (l->processorNumber != 0) {
            board = l->processorNumber;
            if (gUseProcessorNumbers != 3) gUseProcessorNumbers = 1;
        }
        return;
    }
}

// The memory devices are cut into consecutive runs of perBoard records, and each run becomes one
// board. The counting call has to come first, since it gives the run length and fills the state
// the numbering uses. Without the resilient-memory object the result is false and the list stays
// empty.
bool MemoryBoardSlotMRA::RebuildListNonQRVx86() {
    _logger.info("MemoryBoardSlotMRA: Entering RebuildListNonQRVx86 ");
    _memBoardSlots.clear();
    _cursor = 0;
    _built = false;
    if (!gResMemMRI) return false;
    unsigned int boards = 0, perBoard = 0;
    _getMemBoardAndDimmCount(boards, perBoard);
    _logger.info("Return from getMemBoardAndDimmCount:  numProcOrBoards %d, numDimmsPerBoard %d",
                 static_cast<int>(boards), static_cast<int>(perBoard));
    const bool korrowind = memoryMRA_isKorrowind();
    // boards x perBoard may rest on type 202 records, so the number of type 17 records is needed
    // as a separate limit for the index below.
    const int devices = gResMemMRI->CountSMBIOSRecordsByType(17);
    for (unsigned int i = 0; i < boards; ++i) {
        unsigned long long sum = 0;
        // -1 until the first device of the run has been read. A run without a readable device
        // therefore adds no board and gets no totals.
        int bi = -1;
        for (unsigned int j = 0; j < perBoard; ++j) {
            // Groups end at the last memory device.
            const int index = static_cast<int>(i * perBoard + j);
            if (index >= devices) break;
            const DmiMemoryDevice* d = recordAt<DmiMemoryDevice>(17, index);
            // An unreadable record ends this run; the next run still starts at its own index.
            if (!d) break;
            int boardNumber, dimmNumber;
            _getBoardAndDimmNumber(d, boardNumber, dimmNumber, _logger);
            _logger.info("MemoryBoardSlotMRA: boardNumber %d DimmNumber is %d", boardNumber, dimmNumber);
            // The first device of the run decides the location and number of the board; later
            // devices only add sockets to it.
            if (bi < 0) {
                physloc_t slot = memmra::emptyLocation(korrowind ? 0x71 : 0x7A);
                long parts[4];
                unsigned int key;
                if (korrowind) {
                    if (bankKey(d->bankLocator, key, parts)) {
                        // Enclosure, blade and socket of the bank locator go to bytes 7, 4 and 3.
                        // If the text cannot be parsed, the board is still added with these bytes
                        // left as emptyLocation set them.
                        slot.byte[7] = static_cast<uint8_t>(parts[0]);
                        slot.byte[4] = static_cast<uint8_t>(parts[1]);
                        slot.byte[6] = 0;
                        slot.byte[3] = static_cast<uint8_t>(parts[2]);
                    } else {
                        _logger.warn("Unable to parse DMI Memory Locator");
                    }
                } else {
                    slot.byte[3] = static_cast<uint8_t>(boardNumber);
                }
                // Only board 0 counts as the hosting board, and none does on the partitionable
                // platform.
                bi = addBoard(slot, !korrowind && boardNumber == 0);
                MemoryMRAMemBoardSlotObject& b = _memBoardSlots[static_cast<std::size_t>(bi)];
                b.setHealthState(5);
                b.setNumber(static_cast<unsigned short>(boardNumber));
                b.setLocked(1);
                b.setRemovalConditions(VRK::REMOVAL_UNKNOWN);
            }
            physloc_t socket = memmra::emptyLocation(0x79);
            socket.byte[2] = static_cast<uint8_t>(dimmNumber);
            socket.byte[3] = static_cast<uint8_t>(boardNumber);
            long parts[4];
            // Here the device locator overrides the plain numbers set above. Its last field is
            // split into two hex digits: 0x1A puts 1 in byte 2 and 0xA in byte 1.
            if (korrowind) {
                if (memmra::korrowindLocator(d->deviceLocator, parts)) {
                    socket.byte[7] = static_cast<uint8_t>(parts[0]);
                    socket.byte[4] = static_cast<uint8_t>(parts[1]);
                    socket.byte[6] = 0;
                    socket.byte[3] = static_cast<uint8_t>(parts[2]);
                    socket.byte[2] = static_cast<uint8_t>(parts[3] >> 4);
                    socket.byte[1] = static_cast<uint8_t>(parts[3] & 0xF);
                } else {
                    _logger.warn("Unable to parse DMI Memory Locator");
                }
            }
            // Taken after addBoard, because adding to the list can move its elements. The
            // reference must not be kept beyond the next addBoard.
            MemoryMRAMemBoardSlotObject& board = _memBoardSlots[static_cast<std::size_t>(bi)];
            const unsigned short formFactor = memmra::formFactor(d->formFactor);
            const unsigned long long size = megabytes(*d);
            // An empty socket, or a device whose form factor is not that of a module, is still
            // listed, but with size 0 and no texts, and it adds nothing to the sum.
            if (size == 0 || !memmra::moduleFormFactor(formFactor)) {
                _logger.info(
                    "MemoryBoardSlotMRA: calling _addMemoryModule for missing Dimm, then going to next Dimm...");
                board._addMemoryModule(socket, "", 0, 0, formFactor, 0, 0, "", "", "", 5, memmra::kStatusOk,
                                       memmra::kModuleStatusOk);
                continue;
            }
            _logger.info("MemoryBoardSlotMRA: Dimm %d is PRESENT.  Gathering Dimm info...", dimmNumber);
            std::string label = d->deviceLocator;
            if (!d->bankLocator.empty()) label += " " + d->bankLocator;
            _logger.info("MemoryBoardSlotMRA:  calling _addMemoryModule for PRESENT Dimm %d...", dimmNumber);
            MemoryMRAMemModuleSlotObject* s =
                board._addMemoryModule(socket, label, size, memmra::memoryType(d->memoryType), formFactor,
                                       d->dataWidth, d->totalWidth, d->manufacturer, d->partNumber,
                                       d->serialNumber, 5, memmra::kStatusOk, memmra::kModuleStatusOk);
            s->setRemovalConditions(VRK::REMOVAL_WHEN_OFF);
            if (const auto* mapped = recordByHandle<DmiMemoryDeviceMappedAddress>(d->handle, 20)) {
                s->setPositionInRow(mapped->partitionRowPosition);
                s->setInterleavePosition(mapped->interleavePosition);
            }
            s->setMaxMemSpeed(d->speed);
            s->setSpeed(memmra::accessTime(d->speed));
            // The DIMM's own attributes record, found by its memory device.
            unsigned short loadReduced = 0;
            if (const auto* attributes = recordByHandle<DmiQZXDIMMAttributes>(d->handle, 232)) {
                s->setType(attributes->KelvoMemory);
                s->setMinVoltage(attributes->DIMMminVoltage);
                loadReduced = attributes->lrDimm;
            }
            s->setRank(d->rank);
            s->settechnology(MemoryMRAMemModuleSlotObject::findTechnology(d->memoryTypeDetails, loadReduced));
            s->setPartNumber(d->partNumber);
            sum += size;
        }
        if (bi >= 0) {
            MemoryMRAMemBoardSlotObject& b = _memBoardSlots[static_cast<std::size_t>(bi)];
            // The sum is in megabytes, and total and available memory get the same value.
            b.setAvailableMemory(static_cast<int>(sum));
            b.setTotalMemory(static_cast<int>(sum));
        }
    }
    return finishList();
}

// ---- other machines ------------------------------------------------------------------

bool parseDimmLocator(unsigned short boardCounter, const DmiMemoryDevice* device, physloc_t* socket,
                      physloc_t* board) {
    *socket = BMC_physloc_NULL;
    *board = BMC_physloc_NULL;
    // Both locations are already null at this point, so a missing device or an unknown text leaves
    // no old value in the caller's variables.
    if (!device) return false;
    const std::string text = device->deviceLocator.substr(0, 128);
    enum Field { DIMM, BOARD, CPU, BLADE_OR_CELL };
    // The fields list says what each number of the format means, in order, because CPU and riser
    // change places between two of the formats. A riser is treated as the board. A new format
    // needs one field for each conversion.
    const struct {
        const char* format;
        std::vector<Field> fields;
    } formats[] = {
        {"DIMM %02X", {DIMM}},
        {"Board %d, DIMM %02X", {BOARD, DIMM}},
        {"BOARD %d, DIMM %02X", {BOARD, DIMM}},
        {"CPU %d, Riser %d, Slot %03X", {CPU, BOARD, DIMM}},
        {"Riser %d, CPU %d,Slot %03X", {BOARD, CPU, DIMM}},
        {"Blade %d, CPU %d, Slot %03X", {BLADE_OR_CELL, CPU, DIMM}},
        {"Cell %d Dimm %02X", {BLADE_OR_CELL, DIMM}},
    };
    // -1 marks a number the text did not name, and the code below chooses the byte layout by it.
    // The board has the caller's counter as its default instead.
    long dimm = 0, boardNumber = boardCounter, cpu = -1, bladeOrCell = -1;
    bool matched = false;
    for (const auto& f : formats) {
        std::vector<long> n;
        // Every field must be converted. A format that matches only in part is passed over, and
        // the first complete match ends the search.
        if (scan(text, f.format, n) != static_cast<int>(f.fields.size())) continue;
        for (std::size_t i = 0; i < f.fields.size(); ++i) {
            switch (f.fields[i]) {
                case DIMM:
                    dimm = n[i];
                    break;
                case BOARD:
                    boardNumber = n[i];
                    break;
                case CPU:
                    cpu = n[i];
                    break;
                case BLADE_OR_CELL:
                    bladeOrCell = n[i];
                    break;
            }
        }
        matched = true;
        break;
    }
    if (!matched) return false;
    socket->byte[0] = 0x79;
    if (bladeOrCell != -1) {
        // The board location is copied before the CPU and DIMM bytes are filled in. Sockets of one
        // blade or cell thus get equal board locations, which the caller's grouping depends on.
        socket->byte[4] = static_cast<uint8_t>(bladeOrCell);
        *board = memmra::withKind(*socket, 0xA);
        if (cpu == -1) {
            std::vector<long> bank;
            // The cell format needs the bank as the low digit: DIMM 03 in bank 1 gives 3 x 16 + 1
            // = 0x31. Without a readable bank the result is false, although the board location has
            // been set.
            if (scan(device->bankLocator, "%X", bank) != 1) return false;
            socket->byte[2] = static_cast<uint8_t>(dimm * 16 + bank[0]);
        } else {
            // "Blade 1, CPU 2, Slot 01A" gives byte 4 = 1, byte 3 = 2, byte 2 = 1 and byte 1 =
            // 0xA.
            socket->byte[3] = static_cast<uint8_t>(cpu);
            socket->byte[2] = static_cast<uint8_t>(dimm >> 4);
            socket->byte[1] = static_cast<uint8_t>(dimm & 0xF);
        }
    } else {
        // As above, the board is copied before the DIMM bytes are set. "Board 2, DIMM 1A" gives
        // byte 3 = 2 and byte 2 = 0x1A.
        socket->byte[3] = static_cast<uint8_t>(boardNumber);
        *board = memmra::withKind(*socket, 0xA);
        if (cpu == -1) {
            socket->byte[2] = static_cast<uint8_t>(dimm);
        } else {
            // In the riser formats the CPU number is not stored; its presence only selects the
            // split slot number. "CPU 1, Riser 2, Slot 01A" gives byte 3 = 2, byte 2 = 1 and byte
            // 1 = 0xA.
            socket->byte[2] = static_cast<uint8_t>(dimm >> 4);
            socket->byte[1] = static_cast<uint8_t>(dimm & 0xF);
        }
    }
    return !memmra::isNullLocation(*socket);
}

bool MemoryBoardSlotMRA::RebuildListNonQRV() {
    _logger.info("Entering RebuildList (Non-QRV)");
    startList();
    SmBios smbios(_logger);
    // A failed scan does not end the build: the BMC merge at the end runs either way.
    if (smbios.scan() != 0) {
        _logger.info("Error in reading SMBIOS info");
    } else {
        std::vector<DmiPhysMemoryArray*> arrays;
        std::vector<DmiMemoryDevice*> devices;
        std::vector<DmiMemoryDeviceMappedAddress*> mapped;
        std::vector<DmiQZXDIMMLocation*> locations;
        smbios.getPhysMemoryArrays(arrays);
        smbios.getMemoryDevices(devices);
        smbios.getMemoryDeviceMappedAddresses(mapped);
        smbios.getQZXDIMMLocations(locations);
        // previous is the location of the last board added. It is declared outside the array loop
        // so that a run of devices with one location can go on across arrays without a second
        // board.
        physloc_t socket = BMC_physloc_NULL, boardLocation = BMC_physloc_NULL, previous = BMC_physloc_NULL;
        unsigned short counter = 0;
        for (std::size_t j = 0; j < arrays.size(); ++j) {
            const DmiPhysMemoryArray& array = *arrays[j];
            // Use 3 is system memory in SMBIOS; arrays for video, flash or cache memory are left
            // out.
            if (array.use != 3) continue;
            // The counter is the board number for locators that name none, such as "DIMM 01". It
            // is at least the array's index, so arrays 0 and 1 with such texts become boards 0 and
            // 1.
            counter = std::max<unsigned short>(counter, static_cast<unsigned short>(j));
            unsigned long long sum = 0;
            for (const DmiMemoryDevice* d : devices) {
                if (d->physMemoryArrayHandle != array.handle) continue;
                const unsigned long long size = megabytes(*d);
                sum += size;
                for (const DmiQZXDIMMLocation* l : locations) {
                    if (l->type17Handle != d->handle) continue;
                    socket = memmra::emptyLocation(0x79);
                    // 0xFF means that the record names no board, and such sockets go to board 0.
                    socket.byte[3] = l->boardNumber == 0xFF ? 0 : l->boardNumber;
                    socket.byte[2] = l->dimmNumber;
                    boardLocation = socket;
                    // The DIMM number is blanked and the kind changed so that sockets of one board
                    // compare equal below.
                    boardLocation.byte[2] = 0xFF;
                    boardLocation = memmra::withKind(boardLocation, 0xA);
                    break;
                }
                std::string label = d->deviceLocator;
                // The locator text is parsed only when the machine has no type 202 records at all,
                // so the two ways of placing a DIMM are not mixed.
                if (!label.empty() && locations.empty() &&
                    !parseDimmLocator(counter, d, &socket, &boardLocation))
                    _logger.warn("Error in parsing SMBIOS Memory Module Locator: %s",
                                 d->deviceLocator.c_str());
                if (!d->bankLocator.empty()) label += d->bankLocator;
                // Only the previous location is compared, not the whole list, so devices of one
                // board have to follow each other to share it.
                if (!memmra::sameLocation(boardLocation, previous)) {
                    // Moves the default board number on when a further board starts, but not
                    // beyond the number of boards already in the list. It has to run before
                    // addBoard, which changes that number.
                    if (!memmra::isNullLocation(previous) && counter < _memBoardSlots.size()) ++counter;
                    addBoard(boardLocation, boardLocation.byte[3] == 0 || boardLocation.byte[3] == 0xFF);
                    previous = boardLocation;
                }
                // A first device whose location is still null equals the null previous and adds no
                // board. back() on an empty list would be undefined.
                if (_memBoardSlots.empty()) {
                    _logger.warn("Memory device %s has no memory board to be placed on; skipped",
                                 d->deviceLocator.c_str());
                    continue;
                }
                MemoryMRAMemBoardSlotObject& board = _memBoardSlots.back();
                const unsigned short formFactor = memmra::formFactor(d->formFactor);
                if (size == 0 || !memmra::moduleFormFactor(formFactor)) {
                    board._addMemoryModule(socket, label, 0, 0, formFactor, 0, 0, "", "", "", 5,
                                           memmra::kStatusOk, memmra::kModuleStatusOk);
                    continue;
                }
                // SMBIOS memory type 1 is "Other". When bit 7 of the details marks such memory as
                // synchronous, 24 is reported in place of the table's value.
                const unsigned short type = d->memoryType == 1 && (d->memoryTypeDetails & 0x80)
                                                ? 24
                                                : memmra::memoryType(d->memoryType);
                MemoryMRAMemModuleSlotObject* s = board._addMemoryModule(
                    socket, label, size, type, formFactor, d->dataWidth, d->totalWidth, d->manufacturer,
                    d->partNumber, d->serialNumber, 5, memmra::kStatusOk, memmra::kModuleStatusOk);
                physloc_t boardSlot = BMC_physloc_NULL;
                board.getSlotPhysLoc(boardSlot);
                // Byte 3 differs from the board's where the locator put a CPU there, as in the
                // "Blade, CPU, Slot" format. In the riser formats both hold the riser, so no
                // processor number is set.
                if (socket.byte[3] != boardSlot.byte[3] && label.find("CPU") != std::string::npos)
                    s->setProcNumber(socket.byte[3]);
                s->setPartNumber(d->partNumber);
                s->setMaxMemSpeed(d->speed);
                // Cycle time in nanoseconds from a speed in MHz, rounded down: 400 gives 2. An
                // unknown speed of 0 is kept away from the division.
                s->setSpeed(d->speed > 0 ? 1000u / d->speed : 0u);
                for (const DmiMemoryDeviceMappedAddress* m : mapped) {
                    if (m->memDeviceHandle != d->handle) continue;
                    s->setPositionInRow(m->partitionRowPosition);
                    s->setInterleavePosition(m->interleavePosition);
                    break;
                }
            }
            // The list can still be empty here when the array had no devices or they were all
            // skipped.
            if (!_memBoardSlots.empty()) {
                MemoryMRAMemBoardSlotObject& board = _memBoardSlots.back();
                board.setAvailableMemory(static_cast<int>(static_cast<uint32_t>(sum)));
                board.setTotalMemory(static_cast<int>(static_cast<uint32_t>(sum)));
                board.setRemovalConditions(VRK::REMOVAL_UNKNOWN);
            }
        }
    }
    // Runs after the SMBIOS boards are in place, since it merges into them, and before finishList
    // closes the build. Its result is not looked at.
    RebuildListBMC();
    return finishList();
}
