#include "SASBoxView.h"

#include "SasHbaMRA.h"

namespace VRK {

SASBoxView::SASBoxView(Logger& logger, const std::string& nameSpace, const std::string& className,
                       SasHba* hba, SasBox* box)
    : SASHbaView(logger, nameSpace, className, hba), _hbaIndex(hba->uHbaIndex), _number(box->bBoxIndex) {}

SasBox* SASBoxView::box() const { return FindBoxByIndex(_hba->pBoxList, static_cast<uint8_t>(_number)); }

std::string SASBoxView::tag() const {
    return _className + "-" + std::to_string(_hbaIndex) + "-" + std::to_string(_number);
}

}  // namespace VRK
