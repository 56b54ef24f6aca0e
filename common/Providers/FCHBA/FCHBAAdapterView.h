// Common part of the classes that publish one Fibre Channel adapter (port
// controller, package, product, location and the three identities): the
// adapter they read at every call (owned by the provider), the adapter
// number the factory gave, and the texts their keys share.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "FcHbaAdapter.h"
#include "Logger.h"
#include "SoftwareIdentity.h"

namespace VRK {

class FCHBAAdapterView : public CmpiManagedInstance {
public:
    ~FCHBAAdapterView() override;
    CmpiCpp::CmpiName getClassName() override;

protected:
    // Copies the logger (its source gains ":" and the class name) and logs
    // "cxtor()".
    FCHBAAdapterView(Logger& logger, const std::string& nameSpace, const std::string& className,
                     int adapterNumber, FcHbaAdapter* adapter);

    // nameSpace:className on the local host, without keys.
    CmpiCpp::CmpiObjectPath newPath() const;

    // Node WWN ":" serial number ":" adapter number.
    std::string deviceIdentifier() const;
    // Node WWN ":" adapter number.
    std::string packageTag() const;
    // "QZX:" node WWN ":" adapter number: the key of the three identities.
    std::string identityKey() const;
    // What the three identities show alike: `caption` as caption, element
    // name and classification description, the node WWN as name, the
    // adapter's maker, the one classification, and the model description
    // as family with `category`.
    SoftwareIdentity identity(const std::string& caption, int classification,
                              const std::string& category) const;

public:
    // "PCI " and the readable text of an adapter's location.
    static std::string locationText(const FcHbaAdapter& adapter);

protected:
    std::string _nameSpace;
    int _adapterNumber;
    Logger _logger;
    FcHbaAdapter* _adapter;

private:
    std::string _className;
};

}  // namespace VRK
