// The SMBIOS reader.  scan() reads "/vmfs/devices/char/mem/smbios" (through
// the system path mapping): a 32-bit SMBIOS 2.x entry point ("_SM_") and the
// structure table it describes, and decodes one element per structure up to
// the end-of-table structure (type 127).  An element is decoded when a getter
// first asks for its type.  The reader owns every element; pointers handed
// out by the getters stay valid until the next scan or the reader's
// destruction.  One reader is not shared between threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DmiElement.h"
#include "DmiQZXElements.h"
#include "DmiStandardElements.h"
#include "Logger.h"

class SmBios {
public:
    // Results of scan().
    enum ScanResult {
        SCAN_OK = 0,
        SCAN_READ_FAILED = 1,   // the SMBIOS memory (file) cannot be read, or the table is not in it
        SCAN_BAD_LENGTH = 3,    // a structure's length byte is below 4, or it runs past the table
        SCAN_NO_ANCHOR = 4,     // no "_SM_" entry point
        SCAN_BAD_CHECKSUM = 5,  // an entry-point checksum (or its length) is wrong
    };

    // The fixed path of the SMBIOS table.
    static const char* const TablePath;

    explicit SmBios(Logger& logger);
    ~SmBios();
    SmBios(const SmBios&) = delete;
    SmBios& operator=(const SmBios&) = delete;

    // Deletes the elements of an earlier scan, reads the table and decodes it.
    // On failure it logs an error and holds no element.
    int scan();
    // The same over an image already in memory (entry point and table, laid
    // out as in the file).
    int scanImage(const std::uint8_t* data, std::size_t size);

    // The type 1 element (the last one when there are several), or null.
    DmiSystem* getDmiSystem() const;
    // The type 0 element (the last one when there are several), or null.
    DmiBios* getDmiBios() const;

    // Each clears the vector, then appends every element of its type in table order.
    void getProcessors(std::vector<DmiProcessor*>& out) const;                                   // 4
    void getCaches(std::vector<DmiCache*>& out) const;                                           // 7
    void getPhysMemoryArrays(std::vector<DmiPhysMemoryArray*>& out) const;                       // 16
    void getMemoryDevices(std::vector<DmiMemoryDevice*>& out) const;                             // 17
    void getMemoryDeviceMappedAddresses(std::vector<DmiMemoryDeviceMappedAddress*>& out) const;  // 20
    void getQZCPUInfo(std::vector<DmiQZXCPUInfo*>& out) const;                                   // 197
    void getQZXDIMMLocations(std::vector<DmiQZXDIMMLocation*>& out) const;                       // 202
    void getQZXQRV64Info(std::vector<DmiQZXQRV64Info*>& out) const;                              // 212
    void getQZXVersionIndicator(std::vector<DmiQZXVersionIndicator*>& out) const;                // 216
    void getQZXFeatureSupport(std::vector<DmiQZXFeatureSupport*>& out) const;                    // 219
    void getQZXDIMMAttributes(std::vector<DmiQZXDIMMAttributes*>& out) const;                    // 232
    void getChassis(std::vector<DmiChassis*>& out) const;                                        // 3
    void getSystemSlots(std::vector<DmiSystemSlot*>& out) const;                                 // 9
    void getOEMStrings(std::vector<DmiOEMStrings*>& out) const;                                  // 11
    void getQZXRedundantROM(std::vector<DmiQZXRedundantROM*>& out) const;                        // 193
    void getQZXServerSystemId(std::vector<DmiQZXServerSystemId*>& out) const;                    // 194
    void getQZXSystemInfo(std::vector<DmiQZXSystemInfo*>& out) const;                            // 195
    void getQZXTPMInfo(std::vector<DmiQZXTPMInfo*>& out) const;                                  // 224
    void getQZXVirtualId(std::vector<DmiQZXVirtualId*>& out) const;                              // 226

    // Every element of the last scan in table order (types without a decoder
    // of their own are plain DmiElements).
    std::vector<const DmiElement*> elements() const;
    // SMBIOS version of the last successful scan (0.0 before).
    int versionMajor() const { return _major; }
    int versionMinor() const { return _minor; }

private:
    template <class T>
    void collect(std::uint8_t type, std::vector<T*>& out) const;
    template <class T>
    T* last(std::uint8_t type) const;
    void clear();
    // The element of structure `index`, decoded on first use.
    DmiElement* element(std::size_t index) const;

    Logger _logger;
    std::vector<VRK::smbios::DmiStructure> _structures;
    mutable std::vector<std::unique_ptr<DmiElement>> _elements;  // one per structure, null until decoded
    int _major = 0;
    int _minor = 0;
};
