// The handle table: typed lookups, and what a stale or made-up handle finds (nothing).
#include <gtest/gtest.h>

#include "platform/base/handles.h"

namespace zintar::platform {
namespace {

struct Pen : Object {
  static constexpr ObjectType kType = ObjectType::Pen;
  Pen() : Object(kType) {}
};
struct Brush : Object {
  static constexpr ObjectType kType = ObjectType::Brush;
  Brush() : Object(kType) {}
};

TEST(HandleTable, FindsObjectsOnlyWithTheirOwnType) {
  HandleTable t;
  Handle p = t.add(std::make_unique<Pen>());
  ASSERT_NE(p, 0);
  EXPECT_NE(t.get<Pen>(p), nullptr);
  EXPECT_EQ(t.get<Brush>(p), nullptr);
  EXPECT_EQ(t.find(p, ObjectType::Window), nullptr);
}

TEST(HandleTable, MadeUpHandlesFindNothing) {
  HandleTable t;
  t.add(std::make_unique<Pen>());
  for (Handle h : {Handle{0}, Handle{1}, Handle{0x00FF}, Handle{0x7FFF}, Handle{0xFFFF}}) {
    EXPECT_EQ(t.find_any(h), nullptr) << h;
    EXPECT_FALSE(t.valid(h, ObjectType::Pen)) << h;
  }
}

TEST(HandleTable, AFreedHandleStaysInvalidAndIsNotHandedOutAgainSoon) {
  HandleTable t;
  Handle a = t.add(std::make_unique<Pen>());
  t.remove(a);
  t.collect();
  EXPECT_EQ(t.find_any(a), nullptr);
  // Many objects later the old number is still not in use.
  for (int i = 0; i < 1000; ++i) EXPECT_NE(t.add(std::make_unique<Brush>()), a);
  EXPECT_EQ(t.find_any(a), nullptr);
}

TEST(HandleTable, RemovedObjectsStayInMemoryUntilCollected) {
  // A window procedure that destroys its own window still holds its object.
  HandleTable t;
  Handle a = t.add(std::make_unique<Pen>());
  Object* o = t.find_any(a);
  t.remove(a);
  EXPECT_EQ(t.find_any(a), nullptr);
  EXPECT_EQ(o->handle, a);  // still readable (AddressSanitizer would report otherwise)
  t.collect();
  EXPECT_EQ(t.live_count(), 0u);
}

TEST(HandleTable, WhenFreshNumbersRunOutFreedOnesComeBackOldestFirst) {
  HandleTable t;
  std::vector<Handle> hs;
  Handle h;
  while ((h = t.add(std::make_unique<Pen>())) != 0) hs.push_back(h);
  EXPECT_EQ(hs.size(), 0x10000u - HandleTable::kFirst);
  t.remove(hs[10]);
  t.remove(hs[5]);
  t.collect();
  EXPECT_EQ(t.add(std::make_unique<Pen>()), hs[10]);
  EXPECT_EQ(t.add(std::make_unique<Pen>()), hs[5]);
  EXPECT_EQ(t.add(std::make_unique<Pen>()), 0);
}

}  // namespace
}  // namespace zintar::platform
