// The maker's SAS adapters: board identifier (subsystem id << 16 |
// subsystem vendor) to model code, and the model groups.  The one place
// that knows the boards.
#include "SasHbaMRA.h"

namespace {

struct Board {
    uint32_t boardId;
    uint8_t model;
};

// Four first-generation boards share code 3; every other board has a code
// of its own.
constexpr Board kBoards[] = {
    // clang-format off
    {0x00411EF7, 3}, {0x00421EF7, 3}, {0x00431EF7, 3}, {0x00441EF7, 3},  // first generation, 8 ports
    {0x30211EF7, 4},                                                     // first generation, 4 internal
    {0x30221EF7, 5},                                                     // first generation, 4 internal + 4 external
    {0x30231EF7, 6},                                                     // first generation, 4 internal, low profile
    {0x30241EF7, 7},                                                     // first generation, 8 external
    {0x30251EF7, 8},                                                     // first generation, 8 external, second order
    {0x30401EF7, 9},                                                     // second generation, 8 internal
    {0x30411EF7, 10},                                                    // second generation, 8 external
    {0x30421EF7, 11},                                                    // second generation, 16 internal
    {0x30431EF7, 12},                                                    // second generation, embedded
    {0x30441EF7, 13},                                                    // second generation, 4 external + 4 internal
    // clang-format on
};

}  // namespace

uint8_t SasModelFromBoardId(uint32_t boardId) {
    for (const Board& b : kBoards)
        if (b.boardId == boardId) return b.model;
    return SAS_MODEL_UNKNOWN;
}

bool SasIsFirstGeneration(uint8_t model) {
    return model >= SAS_MODEL_FIRST_GENERATION_LOW && model <= SAS_MODEL_FIRST_GENERATION_HIGH;
}

bool SasIsSecondGeneration(uint8_t model) {
    return model >= SAS_MODEL_SECOND_GENERATION_LOW && model <= SAS_MODEL_SECOND_GENERATION_HIGH;
}

const char* GetPortId(int model, int phy) {
    const bool upper = phy >= 4;
    switch (model) {
        case 3:
            return upper ? "1I" : "2I";
        case 4:
        case 6:
            return upper ? "??" : "1I";
        case 5:
            return upper ? "1E" : "2I";
        case 7:
            return upper ? "2E" : "1E";
        case 8:
            return upper ? "1E" : "2E";
        default:
            return "??";
    }
}

int IsInternalPort(int model, int phy) {
    switch (model) {
        case 3:
        case 4:
        case 6:
        case 9:
        case 11:
        case 12:
            return 1;
        case 5:
            return phy < 4 ? 1 : 0;
        case 13:
            return phy / 4 == 1 ? 1 : 0;
        default:
            return 0;
    }
}
