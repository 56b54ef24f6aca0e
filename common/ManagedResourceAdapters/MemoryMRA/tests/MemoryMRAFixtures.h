// Fixtures of the memory data library's tests: a simulated server (a copy
// of a reference server or a table built in the test), the library loaded
// on it, and readings of the board list as plain values.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MemoryBoardSlotMRA.h"
#include "MemoryMRA.h"
#include "ResMemFixtures.h"

namespace memtest {

using restest::Dimm;
using restest::json;
using restest::Table;

inline std::string hex(const physloc_t& l) { return memmra::locationText(l); }

inline physloc_t location(std::initializer_list<int> bytes) {
    physloc_t l = BMC_physloc_NULL;
    int i = 0;
    for (int b : bytes) l.byte[i++] = static_cast<uint8_t>(b);
    return l;
}

// An SPD image of the test data (tests/spd, "00: xx xx ..." lines, which
// decode-dimms -x reads too).
inline std::vector<uint8_t> spdImage(const std::string& name) {
    std::ifstream in(std::string(VRK_SPD_DIR) + "/" + name);
    std::vector<uint8_t> bytes;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(line.find(':') + 1));
        std::string w;
        while (words >> w) bytes.push_back(static_cast<uint8_t>(std::stoul(w, nullptr, 16)));
    }
    return bytes;
}

// One socket as the tables of the tests write it.
struct Socket {
    std::string location;  // BMC_physloc_to_str text, "" without one
    bool populated = false;
    unsigned long long capacity = 0;
    std::vector<unsigned short> status;
};

struct Board {
    std::string location;
    unsigned short number = 0;
    int numberResult = 1;
    std::vector<Socket> sockets;
};

inline std::vector<Board> boards(MemoryBoardSlotMRA& mra) {
    std::vector<Board> out;
    for (unsigned i = 0; i < mra.GetCount(); ++i) {
        MemoryMRAMemBoardSlotObject& b = mra[i];
        Board board;
        b.getSlotPhysLoc(board.location);
        board.numberResult = b.getNumber(board.number);
        for (const MemoryMRAMemModuleSlotObject& s : b.memModuleSlots) {
            Socket socket;
            s.getSlotPhysLoc(socket.location);
            s.isPopulated(socket.populated);
            s.getCapacity(socket.capacity);
            s.getOperationalStatus(socket.status);
            board.sockets.push_back(socket);
        }
        out.push_back(board);
    }
    return out;
}

// A server (a reference server's copy, or empty), the clock of the
// resilient-memory tests, and the library loaded on demand.
class MemTest : public restest::ResMemTest {
protected:
    explicit MemTest(const std::string& from = "") : ResMemTest(from) {
        gUseProcessorNumbers = 0;
        gMemBoard.clear();
        gIsObrientBladePair = false;
    }
    ~MemTest() override {
        memoryMRA_UnloadMRI();
        while (memoryMRA_holds() > 0) memoryMRA_releaseBMC();
    }
    void load() {
        memoryMRA_UnloadMRI();
        ASSERT_EQ(memoryMRA_LoadMRI(), 0);
    }
    // uname's machine (through the simulated server's server.conf).
    void machine(const std::string& name) const { server.write("sim/server.conf", "machine=" + name + "\n"); }
};

}  // namespace memtest
