// The raw record of one drive enclosure (box) in a snapshot page: its box
// index and its sense-bus-parameters buffer.  The getters decode the buffer
// for the public enclosure object.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "KelvoArrayEnclosure.h"
#include "KelvoArrayPhysicalPath.h"
#include "QzZorcTypes.h"

class KelvoArrayControllerPrivateData;

class KA_enclosure {
public:
    using BusParameters = std::array<std::uint8_t, ZORC_BUS_PARAMETERS_SIZE>;

    KA_enclosure();
    explicit KA_enclosure(KelvoArrayControllerPrivateData* page);
    KA_enclosure(KelvoArrayControllerPrivateData* page, int boxIndex);
    KA_enclosure(const KA_enclosure&) = default;
    KA_enclosure& operator=(const KA_enclosure&) = default;
    virtual ~KA_enclosure() = default;

    // Box index none, a cleared buffer, no page.
    void initialize();
    void set_host_ctlrptr(KelvoArrayControllerPrivateData* page) { _host_ctlrptr = page; }

    // Reads the bus parameters of the box index; -1, the record unchanged,
    // when the command fails or the index holds no enclosure (0 bays).
    int update_all(int fd, const unsigned char* lun, bool rescan, const KA_enclosure* previous);

    unsigned int getEnclosureBoxNumber() const { return _boxIndex; }
    int getBoxNumber() const;
    int getDriveBays() const;
    std::string getFWVersion() const;
    std::string getManufacturer() const;
    std::string getModel() const;
    // The ASCII letters and digits of the serial number field.
    std::string getSerialNumber() const;
    std::vector<std::string> getKAPorts() const;
    EnclosureFanStatusTypeEnum getFanStatus() const;
    EnclosurePowerSupplyStatusTypeEnum getPowerSupplyStatus() const;
    EnclosureTempSensorStatusTypeEnum getTempSensorStatus() const;
    std::vector<KelvoArrayPhysicalPath> getPaths() const;

private:
    unsigned int _boxIndex = 0xFFFFFFFFu;
    BusParameters _busParameters{};
    KelvoArrayControllerPrivateData* _host_ctlrptr = nullptr;
};
