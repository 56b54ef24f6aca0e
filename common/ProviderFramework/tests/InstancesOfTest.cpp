// The typed walk of a collection: the instances of one class in list order,
// and the list changes its own code may make while it runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssociationPatterns.h"
#include "CmpiManagedInstanceCollection.h"
#include "FrameworkFixture.h"
#include "InstancesOf.h"

using namespace vrktest;
using VRK::instancesOf;

namespace {

const char NS[] = "root/qzx";

// A fixture instance of a class of its own, to walk apart from the others.
class Marked : public FixtureInstance {
public:
    explicit Marked(const std::string& name) : FixtureInstance(NS, "VRK_Marked", name) {}
};

struct List {
    List() : logger("test"), collection(logger) {}
    template <class T>
    T* add(T* instance) {
        collection.createInstance(instance);
        return instance;
    }
    template <class T>
    std::vector<std::string> names() {
        std::vector<std::string> found;
        for (T* instance : instancesOf<T>(collection)) found.push_back(nameOf(instance->getPath()));
        return found;
    }

    TestBroker tb;
    Logger logger;
    VRK::CmpiManagedInstanceCollection collection;
};

using Names = std::vector<std::string>;

}  // namespace

TEST(InstancesOf, WalksTheInstancesOfOneClassInListOrderVisibleOrNot) {
    List l;
    EXPECT_EQ(l.names<Marked>(), Names{});
    FixtureInstance* a = l.add(new FixtureInstance(NS, "VRK_A", "a"));
    l.add(new Marked("m1"))->setVisible(false);
    FixtureInstance* b = l.add(new FixtureInstance(NS, "VRK_B", "b"));
    l.add(new VRK::InstanceInstanceAssociation(l.logger, NS, "VRK_AB", "Antecedent", a, "Dependent", b));
    l.add(new Marked("m2"));

    EXPECT_EQ(l.names<Marked>(), (Names{"m1", "m2"}));
    // A base class walks what derives from it.
    EXPECT_EQ(l.names<FixtureInstance>(), (Names{"a", "m1", "b", "m2"}));
    EXPECT_EQ(l.names<VRK::CmpiManagedInstance>().size(), 5u);
    unsigned int associations = 0;
    for (VRK::CmpiManagedInstanceAssociation* link :
         instancesOf<VRK::CmpiManagedInstanceAssociation>(l.collection)) {
        EXPECT_EQ(nameOf(link->getAssociatedPath(a->getPath())), "b");
        ++associations;
    }
    EXPECT_EQ(associations, 1u);
}

TEST(InstancesOf, SeesWhatItsOwnCodeAppendsAndNotWhatItRemovesAhead) {
    List l;
    l.add(new Marked("m1"));
    l.add(new FixtureInstance(NS, "VRK_A", "a"));
    l.add(new Marked("m2"));
    l.add(new Marked("m3"));

    // Appended during the walk: visited in its turn.
    Names seen;
    for (Marked* m : instancesOf<Marked>(l.collection)) {
        seen.push_back(m->name);
        if (m->name == "m1") l.add(new Marked("m4"));
    }
    EXPECT_EQ(seen, (Names{"m1", "m2", "m3", "m4"}));

    // Removed ahead of the walk: not visited; the list is as left.
    seen.clear();
    for (Marked* m : instancesOf<Marked>(l.collection)) {
        seen.push_back(m->name);
        if (m->name == "m2") {
            EXPECT_TRUE(l.collection.deleteInstance(fixturePath(NS, "VRK_Marked", "m3")));
        }
    }
    EXPECT_EQ(seen, (Names{"m1", "m2", "m4"}));
    EXPECT_EQ(l.names<FixtureInstance>(), (Names{"m1", "a", "m2", "m4"}));

    // Walks nest: each keeps its own place.
    Names pairs;
    for (Marked* outer : instancesOf<Marked>(l.collection))
        for (Marked* inner : instancesOf<Marked>(l.collection))
            if (outer != inner) pairs.push_back(outer->name + inner->name);
    EXPECT_EQ(pairs, (Names{"m1m2", "m1m4", "m2m1", "m2m4", "m4m1", "m4m2"}));
}
