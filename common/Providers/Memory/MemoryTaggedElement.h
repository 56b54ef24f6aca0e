// What the board, board-slot, module and module-slot classes share: the
// namespace, logger and number the creator gives, and the path keyed by
// CreationClassName and Tag, the Tag being the unique identifier of the
// element's physical location (or, without one, the class name and the
// number).  Socket positions count from 0 on every board, so an element
// whose position an element of its class on an earlier board already has is
// given its board's name, and without location texts its Tag names the
// board as well ("Board<board>-<position>").  A board whose number an
// earlier board has is given the end of its Tags ("-Entry<its place in the
// board list>"), since its location, when it has one, is that board's too.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "vorbmc.h"

namespace VRK {
namespace memory {

class TaggedElement : public CmpiManagedInstance {
public:
    // `board`: the board's name for a socket's Tag, empty for none; `tagEnd`:
    // what a board's Tags end in.
    TaggedElement(Logger& logger, const std::string& nameSpace, const std::string& className, int number,
                  const std::string& board = {}, const std::string& tagEnd = {});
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
    // What the Tag ends in when the location yields no text.
    std::string fallback() const;

    CmpiCpp::CmpiObjectPath pathWithTag(const std::string& tagText) const;

    const std::string& _className;
    const std::string _board, _tagEnd;
};

}  // namespace memory
}  // namespace VRK
