// VRK_MemoryCollection: the one collection of the server's memory.  Boards
// and modules are its members; its one status value folds the boards', the
// modules' and the redundancy status, from lists of its own gathered when it
// is made (the provider makes a new collection at every rebuild).
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "MemoryBoardSlotMRA.h"
#include "MemoryRedundancySetMRA.h"

namespace VRK {

class VRK_MemoryCollection : public CmpiManagedInstance {
public:
    // `number` is not used: there is one collection.
    VRK_MemoryCollection(Logger& logger, const std::string& nameSpace, int number);
    ~VRK_MemoryCollection() override;

    // Key InstanceID "QZX:VRK_MemoryCollection:001".
    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The consolidated status (0, 2, 3 or 6) and its text.
    unsigned short status(std::string& text);

private:
    std::string _namespace;
    Logger _logger;

public:
    MemoryRedundancySetMRA redundancySets;
    MemoryBoardSlotMRA boards;
};

namespace memory {

// The fold of one more board status `s` into the boards' status `b`.
unsigned short foldBoardStatus(unsigned short b, unsigned short s);
// The fold of one more module status `s` into the modules' status `m`.
unsigned short foldModuleStatus(unsigned short m, unsigned short s);
// The collection's status from the folded board and module status and
// whether redundancy still covers a board error.
unsigned short collectionStatus(unsigned short boards, unsigned short modules, bool covered);

}  // namespace memory
}  // namespace VRK
