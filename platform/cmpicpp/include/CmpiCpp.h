// The CMPI object wrapper: one include for all of it.
#pragma once

#include "CmpiArgs.h"
#include "CmpiArray.h"
#include "CmpiBroker.h"
#include "CmpiData.h"
#include "CmpiDateTime.h"
#include "CmpiEnumeration.h"
#include "CmpiInstance.h"
#include "CmpiMBService.h"
#include "CmpiName.h"
#include "CmpiObjectPath.h"
#include "CmpiProvider.h"
#include "CmpiResult.h"
#include "CmpiSelectExp.h"
#include "CmpiStatus.h"
