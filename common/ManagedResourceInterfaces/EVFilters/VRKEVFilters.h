// Event filters: the per-member "Included" flags of the management-processor,
// power-supply, Ethernet and Fibre Channel providers, and the ROM's memory
// feature bytes, each held in a ROM environment variable and read and
// written through one shared, reference-counted BMC handle guarded by the
// event-filter handle's mutex.
//
// Flag i is bit i mod 8 of byte i div 8 (for the 32-byte variables: bit
// i mod 32 of little-endian word i div 32, the same bit).  A variable that
// does not exist reads as all flags set; a member beyond a short variable
// counts as included.
//
// Results: 0 done; 2 no BMC; 3 the read failed (vector left empty); 4 wrong
// number of flags (nothing written) or the write failed.
#pragma once

#include <vector>

namespace VRK {

class VRKEVFilters {
public:
    // One reference on the shared handle, opened on first use; 0, or 1 when
    // it cannot be opened (no reference is then kept).  Users hold their
    // reference with an EVFiltersGuard.
    static int init();
    // Drops one reference, closing the handle at zero; 0.
    static int close();

    static int getMPEVFilter(std::vector<bool>* flags);  // ZKHVM3, 8 flags
    static int setMPEVFilter(std::vector<bool> flags);
    static int getPSEVFilter(std::vector<bool>* flags);  // ZKHVM2, 16 flags
    static int setPSEVFilter(std::vector<bool> flags);
    static int getEthEVFilter(std::vector<bool>* flags);  // ZKHVM4, 256 flags
    static int setEthEVFilter(std::vector<bool> flags);
    static int getFcEVFilter(std::vector<bool>* flags);  // ZKHVM5, 256 flags
    static int setFcEVFilter(std::vector<bool> flags);

    // Sets the first four bytes to 0xFF and reads ZKHIQRV (at most 255
    // bytes) into buffer, which must hold 255 bytes.  0 also when the
    // variable does not exist; 2 no BMC; 3 another read error.
    static int get_iQRV_EV(unsigned char* buffer);
};

// One user's reference on the shared handle, held for the life of the
// object: init() when it is made, close() when it goes, also when an
// exception leaves the scope.  Only a reference init() took is given back:
// when the handle cannot be opened none is taken, and a close() then would
// drop the reference of a user who opened the handle meanwhile (users start
// on several threads) and could close the handle under that user.
class EVFiltersGuard {
public:
    EVFiltersGuard() : _result(VRKEVFilters::init()) {}
    ~EVFiltersGuard() {
        if (_result == 0) VRKEVFilters::close();
    }
    EVFiltersGuard(const EVFiltersGuard&) = delete;
    EVFiltersGuard& operator=(const EVFiltersGuard&) = delete;

    // init()'s answer: 0, or 1 when the handle could not be opened.
    int result() const { return _result; }
    bool ready() const { return _result == 0; }

private:
    const int _result;
};

}  // namespace VRK
