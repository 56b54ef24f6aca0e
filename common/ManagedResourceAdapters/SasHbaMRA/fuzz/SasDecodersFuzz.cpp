// libFuzzer target: any bytes as one device answer, handed to its decoder.
// The first byte chooses the answer: enclosure configuration and status
// pages, additional element status, standard inquiry, the rigid-disk mode
// page, the log pages, a RAID configuration, a location answer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "SasHbaMRA.h"

namespace {

void ignore(void*, unsigned, unsigned, const uint8_t*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t which = data[0];
    // Exactly the answer's bytes, so a read past them is seen.
    const std::vector<std::uint8_t> answer(data + 1, data + size);
    const std::uint8_t* a = answer.data();
    const std::size_t n = answer.size();
    SasPhyDrv drive{};
    SasBox box{};
    switch (which % 9) {
        case 0: {  // configuration and status pages, split in the middle
            const std::size_t half = n / 2;
            SasApplySesStatus(&box, a, half, a + half, n - half);
            break;
        }
        case 1:
            SasWalkAdditionalStatus(a, n, ignore, nullptr);
            break;
        case 2:
            if (n >= SAS_INQUIRY_BYTES) ProcessPhyDrvIdentifyInfo(&drive, a);
            break;
        case 3:
            SasSpeedFromModePage(a, n);
            break;
        case 4:
            SasSmartStatusFromLogPage(a, n);
            SasDefectCount(a, n);
            break;
        case 5:
            SasApplySupportedLogPages(&drive, a, n);
            break;
        case 6:
            SasApplyWorkloadLog(&drive, a, n);
            break;
        case 7: {
            SasHba hba{};
            SasLogDrv ld{};
            UpdateLogDrvData(&hba, &ld, a, n);
            FreePhysDrvList(hba.pPhyDrvList);
            break;
        }
        case 8:
            FindMatchingPhyDrvLocation(nullptr, &drive, a, static_cast<int>(n));
            break;
    }
    return 0;
}
