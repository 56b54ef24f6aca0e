// libFuzzer target: any bytes as an SMBIOS image, decoded and every element
// read through the getters the libraries use.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PartitionablePlatform.h"
#include "SmBios.h"

// Each input gets a reader of its own, so no decoded element carries over to the next run; only
// the logger lives on between calls.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Logger logger(std::string("fuzz"));
    SmBios smbios(logger);
    // A rejected image is an ordinary outcome, not a finding.
    if (smbios.scanImage(data, size) != 0) return 0;
    std::size_t sum = 0;
    if (const DmiSystem* s = smbios.getDmiSystem())
        sum += s->Family.size() + s->UUID.size() + VRK::smbios::isPartitionableFamily(s->Family);
    if (const DmiBios* b = smbios.getDmiBios()) sum += b->version.size();
    std::vector<DmiProcessor*> cpus;
    smbios.getProcessors(cpus);
    for (const DmiProcessor* p : cpus) {
        // The array must hold as many values as the count passed below. Entries past the returned
        // number stay unset, so only that number is used.
        int v[5];
        sum += static_cast<std::size_t>(VRK::smbios::scanSlashSeparated(p->socketDesignation, v, 5));
    }
    std::vector<DmiChassis*> chassis;
    smbios.getChassis(chassis);
    for (const DmiChassis* c : chassis) sum += c->skuNumber.size() + c->typeText.size();
    std::vector<DmiOEMStrings*> oem;
    smbios.getOEMStrings(oem);
    for (const DmiOEMStrings* o : oem) sum += o->strings.size();
    std::vector<DmiQZXVirtualId*> vid;
    smbios.getQZXVirtualId(vid);
    for (const DmiQZXVirtualId* v : vid) sum += v->UUID.size();
    // Letting the result depend on sum keeps the compiler from dropping the reads above.
    return sum == static_cast<std::size_t>(-1) ? 1 : 0;
}
