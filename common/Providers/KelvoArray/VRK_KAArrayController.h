// VRK_KAArrayController: one array controller, published from the record
// the controller's change detection stored last, and the object that runs
// that change detection for its controller.
#pragma once

#include <string>

#include "CmpiCpp.h"
#include "KelvoArrayChanges.h"
#include "KelvoArrayInstance.h"

namespace VRK {

class VRK_KAArrayController : public kelvoarray::ControllerInstance {
public:
    VRK_KAArrayController(Logger& logger, const std::string& nameSpace, int controllerNumber,
                          KelvoArrayController* controller);

    // Keys CreationClassName and Name (controllerID of the stored record).
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    // True until the first change detection has run.
    bool firstPassPending() const { return _firstPassPending; }

    // The controller's change detection: on the first call the alerts for
    // what is already not OK in the stored snapshots; then, when the data
    // layer refreshed the record or the drive data since the last call, the
    // comparison with the stored snapshots, its alerts, and the new
    // snapshots stored.  `changes` gets what the worker acts on.
    void manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                       KelvoArrayChanges& changes);

private:
    // The values every controller alert carries, from `record`; the serial
    // number and the element path from `stored`.
    struct AlertValues;
    AlertValues alertValues(const KelvoArrayControllerData& record,
                            const KelvoArrayControllerData& stored) const;
    void sendControllerAlert(int eventId, const AlertValues& values, const char* kind,
                             const CmpiCpp::CmpiContext& context);
    void sendStatusAlert(int eventId, const AlertValues& values, const CmpiCpp::CmpiContext& context);

    void firstPassController(bool indicationsEnabled, const CmpiCpp::CmpiContext& context);
    void checkControllerRecord(const std::string& serial, const CmpiCpp::CmpiContext& context,
                               bool indicationsEnabled);
    void firstPassEnclosures(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                             const KelvoArrayControllerData& stored);
    void checkEnclosures(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                         const KelvoArrayControllerData& stored, const std::string& serial,
                         KelvoArrayChanges& changes);
    void firstPassDrives(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                         const KelvoArrayControllerData& stored);
    void checkDrives(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                     const KelvoArrayControllerData& stored, const std::string& serial,
                     KelvoArrayChanges& changes);
    void firstPassVolumes(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                          const KelvoArrayControllerData& stored);
    void checkVolumes(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                      const KelvoArrayControllerData& stored, const std::string& serial,
                      KelvoArrayChanges& changes);

    bool _firstPassPending = true;
};

// "<model> in Slot <PCI slot number>": how alerts name a controller.
std::string controllerLocationText(const KelvoArrayControllerData& record);

}  // namespace VRK
