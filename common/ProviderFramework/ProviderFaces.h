// A provider object seen through one of its faces.  When the object lacks
// that face (or there is none) the request fails with CmpiStatus 100 and a
// text such as "Not a method provider"; the decorators forward through
// these, so a request on a face the provider class lacks fails here.
#pragma once

#include "CmpiProvider.h"

namespace VRK {

CmpiCpp::CmpiInstanceProvider& asInstanceProvider(CmpiCpp::CmpiProvider* provider);
CmpiCpp::CmpiMethodProvider& asMethodProvider(CmpiCpp::CmpiProvider* provider);
CmpiCpp::CmpiAssociationProvider& asAssociationProvider(CmpiCpp::CmpiProvider* provider);
CmpiCpp::CmpiIndicationProvider& asIndicationProvider(CmpiCpp::CmpiProvider* provider);

}  // namespace VRK
