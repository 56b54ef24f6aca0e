// What the board, board-slot, module and module-slot classes share: the
// namespace, logger and number the creator gives, and the path keyed by
// CreationClassName and Tag, the Tag being the unique identifier of the
// element's physical location (or, without one, the class name and the
// number).
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "vorbmc.h"

namespace VRK {
namespace memory {

class TaggedElement : public CmpiManagedInstance {
public:
    TaggedElement(Logger& logger, const std::string& nameSpace, const std::string& className, int number);
    ~TaggedElement() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiName getClassName() override;

protected:
    // The element's own location: false when it has none.
    virtual bool location(physloc_t& where) const = 0;
    std::string tag() const;
    // A new instance at getPath() with CreationClassName set; `tagText` is
    // the Tag of its path, for the property.
    CmpiCpp::CmpiInstance newInstance(const CmpiCpp::CmpiBroker& broker, std::string& tagText);

    std::string _namespace;
    Logger _logger;
    int _number;

private:
    CmpiCpp::CmpiObjectPath pathWithTag(const std::string& tagText) const;

    const std::string& _className;
};

}  // namespace memory
}  // namespace VRK
