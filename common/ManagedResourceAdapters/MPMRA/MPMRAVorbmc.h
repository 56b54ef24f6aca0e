// The management-processor data library over the BMC access library, for
// servers without the management-processor device file: identity and
// firmware from the BMC's device id, the host name as the BMC's system name.
#pragma once

#include "MPMRA.h"

class MPMRAVorbmc : public MPMRA {
public:
    explicit MPMRAVorbmc(Logger& logger);

    int setOSHostNameInMP(const std::string& hostName) override;
    int getUpdatedNicStatus(MPMRADataObject& data) override;
    int getUpdatedMPStatus(MPMRADataObject& data) override;
    int getUpdatedMPIPAddresses(MPMRADataObject& data) override;
    int getUpdatedMPFW(MPMRADataObject& data) override;

    // The record type this kind reports.
    static constexpr uint32_t MP_TYPE = 11;

protected:
    void _gather(std::vector<MPMRADataObject>& records) override;

private:
    bool _readFirmware(uint32_t& major, uint32_t& minor);
};
