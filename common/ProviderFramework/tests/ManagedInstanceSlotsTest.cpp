// The first virtual table of the managed-instance classes: the two
// destructors (slots 0 and 1), getPath, getInstance, invokeMethod,
// getClassName, then the far-end operation of an association.  The
// collection's shortcuts (instanceWithPath, startsFromHandedPath,
// mayHavePath) never take a slot among those, also in a class that
// overrides them.
#include <gtest/gtest.h>

#include <cstddef>

#include "AssociationPatterns.h"
#include "CmpiManagedInstance.h"
#include "CmpiManagedInstanceAssociation.h"
#include "CmpiManagedInstanceMultiAssociation.h"
#include "FrameworkFixture.h"
#include "VirtualSlot.h"

using vrktest::virtualSlot;

namespace {

// A class that answers every shortcut itself, as the costly classes of
// several plug-ins answer mayHavePath.
class AnswersShortcuts : public vrktest::FixtureInstance {
public:
    using FixtureInstance::FixtureInstance;
    CmpiCpp::CmpiInstance instanceWithPath(const CmpiCpp::CmpiObjectPath&) override { return getInstance(); }
    bool startsFromHandedPath() const override { return true; }
    bool mayHavePath(const CmpiCpp::CmpiObjectPath&) const override { return false; }
};

// The published slots of class T, which every managed-instance class shares.
template <class T>
void expectPublishedSlots() {
    EXPECT_EQ(virtualSlot(&T::getPath), 2);
    EXPECT_EQ(virtualSlot(&T::getInstance), 3);
    EXPECT_EQ(virtualSlot(&T::invokeMethod), 4);
    EXPECT_EQ(virtualSlot(&T::getClassName), 5);
}

}  // namespace

TEST(ManagedInstanceSlots, PublishedOperationsComeFirstInTheirOrder) {
    {
        SCOPED_TRACE("CmpiManagedInstance");
        expectPublishedSlots<VRK::CmpiManagedInstance>();
    }
    {
        SCOPED_TRACE("CmpiManagedInstanceAssociation");
        expectPublishedSlots<VRK::CmpiManagedInstanceAssociation>();
        EXPECT_EQ(virtualSlot(&VRK::CmpiManagedInstanceAssociation::getAssociatedPath), 6);
    }
    {
        SCOPED_TRACE("CmpiManagedInstanceMultiAssociation");
        expectPublishedSlots<VRK::CmpiManagedInstanceMultiAssociation>();
        EXPECT_EQ(virtualSlot(&VRK::CmpiManagedInstanceMultiAssociation::getAssociatedPaths), 6);
    }
    for (std::ptrdiff_t slot : {virtualSlot(&VRK::TwoEndAssociation::getAssociatedPath),
                                virtualSlot(&VRK::InstanceInstanceAssociation::getAssociatedPath),
                                virtualSlot(&VRK::PathPathAssociation::getAssociatedPath),
                                virtualSlot(&VRK::PathInstanceAssociation::getAssociatedPath)})
        EXPECT_EQ(slot, 6) << "the association patterns";
    {
        SCOPED_TRACE("TwoEndAssociation");
        expectPublishedSlots<VRK::TwoEndAssociation>();
    }
}

// A class that overrides a shortcut gets a slot for it after its published
// operations; the association pattern overrides two after its far end.
TEST(ManagedInstanceSlots, ShortcutsAClassAnswersComeAfterThePublishedSlots) {
    expectPublishedSlots<AnswersShortcuts>();
    for (std::ptrdiff_t slot :
         {virtualSlot(&AnswersShortcuts::instanceWithPath),
          virtualSlot(&AnswersShortcuts::startsFromHandedPath), virtualSlot(&AnswersShortcuts::mayHavePath)})
        EXPECT_GT(slot, 5);
    EXPECT_GT(virtualSlot(&VRK::TwoEndAssociation::instanceWithPath), 6);
    EXPECT_GT(virtualSlot(&VRK::TwoEndAssociation::startsFromHandedPath), 6);
}

// The plain answers stay what they were: the instance itself, no start
// from the path, nothing ruled out.
TEST(ManagedInstanceSlots, DefaultShortcutsGiveThePlainAnswers) {
    vrktest::TestBroker broker;
    vrktest::FixtureInstance instance("root/qzx", "VRK_Fixture", "one");
    VRK::CmpiManagedInstance& plain = instance;
    EXPECT_EQ(plain.instanceWithPath(plain.getPath()).getProperty("Name").str(), "one");
    EXPECT_FALSE(plain.startsFromHandedPath());
    EXPECT_TRUE(plain.mayHavePath(vrktest::fixturePath("root/qzx", "VRK_Fixture", "other")));
}
