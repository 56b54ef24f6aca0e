#include <gtest/gtest.h>

#include "ByteString.h"
#include "List.h"
#include "SharedPtr.h"

using Common::ByteString;
using Common::List;
using Common::SharedPtr;

TEST(List, InsertEraseAndSentinel) {
    List<int> fresh;
    EXPECT_EQ(0u, fresh.size());
    EXPECT_TRUE(fresh.begin() == fresh.end());

    List<int> list;
    list.push_back(1);
    list.push_back(3);
    List<int>::iterator three = list.begin();
    ++three;
    list.insert(three, 2);
    int expect = 1;
    for (List<int>::iterator i = list.begin(); i != list.end(); ++i) EXPECT_EQ(expect++, *i);

    List<int>::iterator after = list.erase(list.begin());
    EXPECT_EQ(2, *after);
    list.pop_front();
    EXPECT_EQ(1u, list.size());
    list.pop_back();
    EXPECT_EQ(0u, list.size());
    EXPECT_TRUE(list.begin() == list.end());
    List<int>::iterator e = list.end();
    EXPECT_TRUE(++e == list.end());  // the sentinel points to itself

    List<ByteString> strings;
    strings.push_back(ByteString("a"));
    strings.push_back(ByteString("b"));
    const List<ByteString> copy(strings);
    strings.clear();
    EXPECT_EQ(0u, strings.size());
    EXPECT_EQ(2u, copy.size());
}

namespace {

struct Counted {
    explicit Counted(int& alive) : alive(alive) { ++alive; }
    virtual ~Counted() { --alive; }
    int& alive;
};

}  // namespace

TEST(SharedPtr, SharesAndDeletesWithTheLastShare) {
    int alive = 0;
    {
        SharedPtr<Counted> a(new Counted(alive));
        {
            SharedPtr<Counted> b(a);
            SharedPtr<Counted> c;
            c = b;
            EXPECT_EQ(3u, a.useCount());
            c = a;  // the same count cell: nothing changes
            EXPECT_EQ(3u, a.useCount());
            EXPECT_EQ(a.get(), c.get());
        }
        EXPECT_EQ(1, alive);  // b and c went, a still holds the object
        {
            SharedPtr<Counted> other(new Counted(alive));
            EXPECT_EQ(2, alive);
            other = a;  // the other object goes with its last share
            EXPECT_EQ(1, alive);
            EXPECT_EQ(a.get(), other.get());
        }
        EXPECT_EQ(1, alive);
    }
    EXPECT_EQ(0, alive);
    SharedPtr<Counted> null;
    EXPECT_EQ(nullptr, null.get());
    EXPECT_EQ(1u, null.useCount());
}
