#include "MemoryTaggedElement.h"

#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {
namespace memory {

TaggedElement::TaggedElement(Logger& logger, const std::string& nameSpace, const std::string& className,
                             int number, const std::string& board, const std::string& tagEnd)
    : _namespace(nameSpace),
      _logger(logger),
      _number(number),
      _className(className),
      _board(board),
      _tagEnd(tagEnd) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(className);
    _logger.info("cxtor()");
}

TaggedElement::~TaggedElement() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName TaggedElement::getClassName() { return CmpiCpp::CmpiName(_className); }

std::string TaggedElement::fallback() const {
    const std::string number = std::to_string(_number);
    return _board.empty() ? number : "Board" + _board + "-" + number;
}

std::string TaggedElement::tag() const {
    physloc_t where = BMC_physloc_NULL;
    if (!location(where)) where = BMC_physloc_NULL;
    return VRKPhysloc::physlocToUniqueID(_className, where, fallback()) + _tagEnd;
}

CmpiCpp::CmpiObjectPath TaggedElement::pathWithTag(const std::string& tagText) const {
    CmpiCpp::CmpiObjectPath path = newLocalPath(_namespace, _className);
    path.addKey("CreationClassName", _className);
    path.addKey("Tag", tagText);
    return path;
}

CmpiCpp::CmpiObjectPath TaggedElement::getPath() { return pathWithTag(tag()); }

// The Tag is worked out once for the path and the property.
CmpiCpp::CmpiInstance TaggedElement::newInstance(const CmpiCpp::CmpiBroker& broker, std::string& tagText) {
    tagText = tag();
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(broker, pathWithTag(tagText));
    instance.addProperty("CreationClassName", _className);
    return instance;
}

}  // namespace memory
}  // namespace VRK
