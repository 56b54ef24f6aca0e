// The type of every creation callback of a plug-in: makes a new provider
// object with the broker and the plug-in logger, returned through its
// CmpiProvider base (null when nothing could be made).  A constructor that
// fails throws.
#pragma once

#include "CmpiBroker.h"
#include "CmpiProvider.h"
#include "Logger.h"

namespace VRK {

typedef CmpiCpp::CmpiProvider* (*ProviderFactory)(const CmpiCpp::CmpiBroker& broker, Logger& logger);

}  // namespace VRK
