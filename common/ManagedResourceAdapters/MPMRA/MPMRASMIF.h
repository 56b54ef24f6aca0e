// The management-processor data library over the management-processor
// interface (SMIFMRI): data, host name, SNMP trap pass-through and blob
// reads.  No channel is held open between calls; constructing one opens
// nothing and cannot fail.
#pragma once

#include <string>
#include <vector>

#include "MPMRA.h"
#include "MPTypes.h"

namespace smif {
struct InfoAnswer;
}

class MPMRASMIF : public MPMRA {
public:
    explicit MPMRASMIF(Logger& logger);
    MPMRASMIF(const MPMRASMIF&) = default;
    ~MPMRASMIF() override;

    int setOSHostNameInMP(const std::string& hostName) override;
    int getUpdatedNicStatus(MPMRADataObject& data) override;
    int getUpdatedMPStatus(MPMRADataObject& data) override;
    int getUpdatedMPIPAddresses(MPMRADataObject& data) override;
    int getUpdatedMPFW(MPMRADataObject& data) override;

    // Hands the trap with its bindings to the management processor (command
    // 14).  0 only when the management processor answered with error code 0;
    // otherwise 3.  Bindings from the first that does not fit in the
    // request's 384 data words on are dropped, with a log line.
    int sentSnmpTrapPassThrough(const unsigned int& trapNumber, const std::vector<varbind>& bindings);

    // Reads a blob of the management processor's blob store into `data`
    // (cleared when reading starts).  0 when the whole blob was read; 3 when
    // the channel cannot be opened or a request fails or answers otherwise
    // than asked.
    int getLumoBlobData(std::string& blobNamespace, std::string& blobName, std::string& data);

protected:
    void _gather(std::vector<MPMRADataObject>& records) override;

private:
    bool _query(uint32_t index, smif::InfoAnswer& answer);
    static void _applyAddresses(const smif::InfoAnswer& answer, MPMRADataObject& data);
    static void _applyFirmware(const smif::InfoAnswer& answer, MPMRADataObject& data);
};
