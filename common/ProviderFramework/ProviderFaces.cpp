#include "ProviderFaces.h"

#include "CmpiStatus.h"

namespace VRK {
namespace {

// CMPI has no code of its own for a provider that cannot serve a request
// at all; the suite uses 100 for it.
const int kProviderFailure = 100;

template <class Face>
Face& face(CmpiCpp::CmpiProvider* provider, const char* text) {
    Face* f = dynamic_cast<Face*>(provider);
    if (!f) throw CmpiCpp::CmpiStatus(kProviderFailure, text);
    return *f;
}

}  // namespace

CmpiCpp::CmpiInstanceProvider& asInstanceProvider(CmpiCpp::CmpiProvider* provider) {
    return face<CmpiCpp::CmpiInstanceProvider>(provider, "Not an instance provider");
}
CmpiCpp::CmpiMethodProvider& asMethodProvider(CmpiCpp::CmpiProvider* provider) {
    return face<CmpiCpp::CmpiMethodProvider>(provider, "Not a method provider");
}
CmpiCpp::CmpiAssociationProvider& asAssociationProvider(CmpiCpp::CmpiProvider* provider) {
    return face<CmpiCpp::CmpiAssociationProvider>(provider, "Not an association provider");
}
CmpiCpp::CmpiIndicationProvider& asIndicationProvider(CmpiCpp::CmpiProvider* provider) {
    return face<CmpiCpp::CmpiIndicationProvider>(provider, "Not an indication provider");
}

}  // namespace VRK
