// The boards the array-controller data layer supports: the board id a
// controller reports (identify controller, PCI information), its model
// text, its INQUIRY product name, its controller type and its ports.
#pragma once

#include <cstdint>

struct KelvoArrayBoardID {
    std::uint32_t boardId;  // 0 ends the table
    const char* longName;   // the controller model text
    const char* shortName;  // the INQUIRY product, blank-padded to 16 characters, or empty
    int controllerType;     // 0 unknown, 1 parallel SCSI, 2 Serial Attached SCSI, 3 Serial ATA
    int internalPorts;
    int externalPorts;
    int maxLogicalDrives;     // kept with the board; nothing reads it
    char internalPortLetter;  // 'I'
    char externalPortLetter;  // 'E'
};

// 58 boards, then the terminator (board id 0, "Unknown Kelvo Array", type 0).
extern const KelvoArrayBoardID KelvoArrayBoardIDs[];
extern const int KelvoArrayBoardIDsCount;  // the rows before the terminator

// The index of the first row with the board id, or of the terminator.
int kelvoArrayBoardIDsLookupBoardID(std::uint32_t boardId);
// The long name and controller type of a row the lookup returned.
const char* kelvoArrayBoardIDsGetControllerName(int index);
int kelvoArrayBoardIDsGetControllerType(int index);
