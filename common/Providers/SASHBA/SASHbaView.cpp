/*
 * Supplies the logging, paths and names shared by the instance classes of an adapter.
 * newInstance() goes through the derived class's getPath(), which can itself start from newPath()
 * and add its keys, so instance and path agree.
 */
#include "SASHbaView.h"

#include "LocalPath.h"
#include "SASHBAText.h"

namespace VRK {

SASHbaView::SASHbaView(Logger& logger, const std::string& nameSpace, const std::string& className,
                       SasHba* hba, const char* construction)
    : _nameSpace(nameSpace), _logger(logger), _hba(hba), _className(className) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("%s", construction);
}

SASHbaView::~SASHbaView() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName SASHbaView::getClassName() { return CmpiCpp::CmpiName(_className); }

CmpiCpp::CmpiObjectPath SASHbaView::newPath() {
    if (_traces) _logger.info("getPath()");
    return newLocalPath(_nameSpace, _className);
}

CmpiCpp::CmpiInstance SASHbaView::newInstance() {
    if (_traces) _logger.info("getInstance()");
    return CmpiCpp::makeCmpiInstance(localBroker(), getPath());
}

// An adapter without a model name gives two leading blanks, as in "  in Slot 3".
std::string SASHbaView::displayName() const { return hbaModelName(*_hba) + " " + hbaSlotText(*_hba); }

std::string SASHbaView::systemName() const { return hbaSystemName(*_hba, _adapters); }

}  // namespace VRK
