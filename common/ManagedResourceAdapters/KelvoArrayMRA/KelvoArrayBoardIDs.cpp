#include "KelvoArrayBoardIDs.h"

// Board ids are the subsystem device id over the maker's PCI vendor id
// (0x1EF7); boards from the eighth generation on answer INQUIRY with their
// short name, the older ones are known by id alone.
const KelvoArrayBoardID KelvoArrayBoardIDs[] = {
    {0x32201EF7U, "Kelvo Array KA110 Mk6", "", 3, 2, 0, 32, 'I', 'E'},
    {0x32211EF7U, "Kelvo Array KA112 Mk6", "", 3, 4, 0, 32, 'I', 'E'},
    {0x32221EF7U, "Kelvo Array KA200 Mk6", "", 2, 2, 0, 64, 'I', 'E'},
    {0x32231EF7U, "Kelvo Array KA210 Mk6", "", 2, 2, 0, 64, 'I', 'E'},
    {0x32241EF7U, "Kelvo Array KA214i Mk6", "", 2, 2, 1, 64, 'I', 'E'},
    {0x32251EF7U, "Kelvo Array KA212e Mk6", "", 2, 0, 2, 64, 'I', 'E'},
    {0x32261EF7U, "Kelvo Array KA402e Mk6", "", 2, 0, 2, 64, 'I', 'E'},
    {0x32271EF7U, "Kelvo Array KA220i Mk6", "", 2, 4, 0, 64, 'I', 'E'},
    {0x32281EF7U, "Kelvo Array KA221 Mk6", "", 2, 2, 2, 64, 'I', 'E'},
    {0x322B1EF7U, "Kelvo Array KA420 Mk6", "", 2, 2, 2, 64, 'I', 'E'},
    {0x32401EF7U, "Kelvo Array KA110 Mk7", "", 3, 2, 0, 32, 'I', 'E'},
    {0x32411EF7U, "Kelvo Array KA112 Mk7", "", 3, 4, 0, 32, 'I', 'E'},
    {0x32421EF7U, "Kelvo Array KA200 Mk7", "", 2, 2, 0, 64, 'I', 'E'},
    {0x32431EF7U, "Kelvo Array KA210 Mk7", "", 2, 2, 0, 64, 'I', 'E'},
    {0x32441EF7U, "Kelvo Array KA214i Mk7", "", 2, 2, 1, 64, 'I', 'E'},
    {0x32451EF7U, "Kelvo Array KA212e Mk7", "", 2, 0, 2, 64, 'I', 'E'},
    {0x32461EF7U, "Kelvo Array KA402e Mk7", "", 2, 0, 2, 64, 'I', 'E'},
    {0x32471EF7U, "Kelvo Array KA220i Mk7", "", 2, 4, 0, 64, 'I', 'E'},
    {0x32481EF7U, "Kelvo Array KA221 Mk7", "", 2, 2, 2, 64, 'I', 'E'},
    {0x32491EF7U, "Kelvo Array KA404e Mk7", "", 2, 0, 4, 64, 'I', 'E'},
    {0x324A1EF7U, "Kelvo Array KA410i Mk7", "", 2, 4, 0, 64, 'I', 'E'},
    {0x324B1EF7U, "Kelvo Array KA420 Mk7", "", 2, 2, 2, 64, 'I', 'E'},
    {0x33601EF7U, "Kelvo Array KA110 Mk8", "KA110 MK8       ", 3, 2, 0, 32, 'I', 'E'},
    {0x33611EF7U, "Kelvo Array KA112 Mk8", "KA112 MK8       ", 3, 4, 0, 32, 'I', 'E'},
    {0x33621EF7U, "Kelvo Array KA200 Mk8", "KA200 MK8       ", 2, 2, 0, 64, 'I', 'E'},
    {0x33631EF7U, "Kelvo Array KA210 Mk8", "KA210 MK8       ", 2, 2, 0, 64, 'I', 'E'},
    {0x33641EF7U, "Kelvo Array KA214i Mk8", "KA214i MK8      ", 2, 2, 1, 64, 'I', 'E'},
    {0x33651EF7U, "Kelvo Array KA212e Mk8", "KA212e MK8      ", 2, 0, 2, 64, 'I', 'E'},
    {0x33661EF7U, "Kelvo Array KA402e Mk8", "KA402e MK8      ", 2, 0, 2, 64, 'I', 'E'},
    {0x33671EF7U, "Kelvo Array KA220i Mk8", "KA220i MK8      ", 2, 4, 0, 64, 'I', 'E'},
    {0x33681EF7U, "Kelvo Array KA221 Mk8", "KA221 MK8       ", 2, 2, 2, 64, 'I', 'E'},
    {0x33691EF7U, "Kelvo Array KA404e Mk8", "KA404e MK8      ", 2, 0, 4, 64, 'I', 'E'},
    {0x336A1EF7U, "Kelvo Array KA410i Mk8", "KA410i MK8      ", 2, 4, 0, 64, 'I', 'E'},
    {0x336B1EF7U, "Kelvo Array KA420 Mk8", "KA420 MK8       ", 2, 2, 2, 64, 'I', 'E'},
    {0x33501EF7U, "Kelvo Array KA110 Mk9", "KA110 MK9       ", 3, 2, 0, 32, 'I', 'E'},
    {0x33511EF7U, "Kelvo Array KA112 Mk9", "KA112 MK9       ", 3, 4, 0, 32, 'I', 'E'},
    {0x33521EF7U, "Kelvo Array KA200 Mk9", "KA200 MK9       ", 2, 2, 0, 64, 'I', 'E'},
    {0x33531EF7U, "Kelvo Array KA210 Mk9", "KA210 MK9       ", 2, 2, 0, 64, 'I', 'E'},
    {0x33541EF7U, "Kelvo Array KA214i Mk9", "KA214i MK9      ", 2, 2, 1, 64, 'I', 'E'},
    {0x33551EF7U, "Kelvo Array KA212e Mk9", "KA212e MK9      ", 2, 0, 2, 64, 'I', 'E'},
    {0x33561EF7U, "Kelvo Array KA402e Mk9", "KA402e MK9      ", 2, 0, 2, 64, 'I', 'E'},
    {0x33571EF7U, "Kelvo Array KA220i Mk9", "KA220i MK9      ", 2, 4, 0, 64, 'I', 'E'},
    {0x33581EF7U, "Kelvo Array KA221 Mk9", "KA221 MK9       ", 2, 2, 2, 64, 'I', 'E'},
    {0x33591EF7U, "Kelvo Array KA404e Mk9", "KA404e MK9      ", 2, 0, 4, 64, 'I', 'E'},
    {0x335A1EF7U, "Kelvo Array KA410i Mk9", "KA410i MK9      ", 2, 4, 0, 64, 'I', 'E'},
    {0x335B1EF7U, "Kelvo Array KA420 Mk9", "KA420 MK9       ", 2, 2, 2, 64, 'I', 'E'},
    {0x33801EF7U, "Kelvo Array KA110 Mk10", "KA110 MK10      ", 3, 2, 0, 32, 'I', 'E'},
    {0x33811EF7U, "Kelvo Array KA112 Mk10", "KA112 MK10      ", 3, 4, 0, 32, 'I', 'E'},
    {0x33821EF7U, "Kelvo Array KA200 Mk10", "KA200 MK10      ", 2, 2, 0, 64, 'I', 'E'},
    {0x33831EF7U, "Kelvo Array KA210 Mk10", "KA210 MK10      ", 2, 2, 0, 64, 'I', 'E'},
    {0x33841EF7U, "Kelvo Array KA214i Mk10", "KA214i MK10     ", 2, 2, 1, 64, 'I', 'E'},
    {0x33851EF7U, "Kelvo Array KA212e Mk10", "KA212e MK10     ", 2, 0, 2, 64, 'I', 'E'},
    {0x33861EF7U, "Kelvo Array KA402e Mk10", "KA402e MK10     ", 2, 0, 2, 64, 'I', 'E'},
    {0x33871EF7U, "Kelvo Array KA220i Mk10", "KA220i MK10     ", 2, 4, 0, 64, 'I', 'E'},
    {0x33881EF7U, "Kelvo Array KA221 Mk10", "KA221 MK10      ", 2, 2, 2, 64, 'I', 'E'},
    {0x33891EF7U, "Kelvo Array KA404e Mk10", "KA404e MK10     ", 2, 0, 4, 64, 'I', 'E'},
    {0x338A1EF7U, "Kelvo Array KA410i Mk10", "KA410i MK10     ", 2, 4, 0, 64, 'I', 'E'},
    {0x338B1EF7U, "Kelvo Array KA420 Mk10", "KA420 MK10      ", 2, 2, 2, 64, 'I', 'E'},
    {0, "Unknown Kelvo Array", "", 0, 0, 0, 0, 'I', 'E'},
};

const int KelvoArrayBoardIDsCount =
    static_cast<int>(sizeof KelvoArrayBoardIDs / sizeof KelvoArrayBoardIDs[0]) - 1;

int kelvoArrayBoardIDsLookupBoardID(std::uint32_t boardId) {
    int i = 0;
    while (KelvoArrayBoardIDs[i].boardId != 0 && KelvoArrayBoardIDs[i].boardId != boardId) ++i;
    return i;
}

namespace {

const KelvoArrayBoardID& row(int index) {
    return index >= 0 && index < KelvoArrayBoardIDsCount ? KelvoArrayBoardIDs[index]
                                                         : KelvoArrayBoardIDs[KelvoArrayBoardIDsCount];
}

}  // namespace

const char* kelvoArrayBoardIDsGetControllerName(int index) { return row(index).longName; }

int kelvoArrayBoardIDsGetControllerType(int index) { return row(index).controllerType; }
