// A variable table's notes: a name looked up through what was noted of it must find what a
// search of the table finds, whatever declarations, procedure ends and new runs came between.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/state.h"

namespace zintar::core {
namespace {

VarName name_of(const std::string& s) {
  VarName n;
  n.set(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()));
  return n;
}

// Random declarations, drops to a lower count, counts that grow again, new runs; after each
// step every name is looked up through its note and must find the newest live entry of that
// name (or none). Twelve names over a table that fills up, so names are hidden, dropped,
// declared again at the same and at other positions, and share hash buckets.
TEST(VarTableNotes, AlwaysFindWhatASearchFinds) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back("N" + std::to_string(i) + "%");
  // Two names whose hashes end in the same byte, so one's declaration may hide the other.
  for (int i = 0; names.size() < 14; ++i) {
    std::string a = "X" + std::to_string(i) + "%";
    for (int j = i + 1; j < i + 2000 && names.size() < 14; ++j) {
      std::string b = "X" + std::to_string(j) + "%";
      if ((name_of(a).hash & 0xFF) == (name_of(b).hash & 0xFF)) {
        names.push_back(a);
        names.push_back(b);
      }
    }
  }
  auto table = std::make_unique<VarTable<int16_t>>();
  VarTable<int16_t>& t = *table;
  std::vector<VarRef> notes(names.size());
  std::mt19937 rng(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int16_t next_value = 1;
  for (int step = 0; step < 20000; ++step) {
    int what = pick(0, 9);
    if (what <= 5) {
      t.declare(name_of(names[static_cast<size_t>(pick(0, static_cast<int>(names.size()) - 1))]), next_value++);
    } else if (what <= 7) {
      t.set_count(pick(0, t.count));
    } else if (what == 8) {
      t.set_count(pick(t.count, t.count + 3 > kMaxVars ? kMaxVars : t.count + 3));
    } else if (pick(0, 20) == 0) {
      t.clear();
    }
    for (size_t k = 0; k < names.size(); ++k) {
      VarName n = name_of(names[k]);
      int16_t* searched = t.find_hashed(n.c, n.len, n.hash);
      int16_t* noted = t.find_noted(notes[k], n.c, n.len, n.hash);
      ASSERT_EQ(noted, searched) << "step " << step << " name " << names[k];
    }
  }
}

// A procedure called again declares its locals at the same positions under the same names:
// the notes of the last call still hold, so no search is needed.
TEST(VarTableNotes, HoldForTheSameNameDeclaredAgainAtItsPosition) {
  auto table = std::make_unique<VarTable<int32_t>>();
  VarTable<int32_t>& t = *table;
  VarName global = name_of("I&"), local = name_of("T&"), other = name_of("U&");
  t.declare(global, 1);
  t.declare(local, 2);
  VarRef ref;
  ASSERT_EQ(t.find_noted(ref, local.c, local.len, local.hash), &t.e[2].value);
  VarRef kept = ref;
  t.set_count(1);
  EXPECT_EQ(t.find_noted(ref, local.c, local.len, local.hash), nullptr);
  t.declare(local, 5);
  EXPECT_EQ(t.find_noted(ref, local.c, local.len, local.hash), &t.e[2].value);
  EXPECT_EQ(ref.id, kept.id);
  EXPECT_EQ(t.e[2].value, 5);
  // Another name in that position, then the name again: the note is looked up again.
  t.set_count(1);
  t.declare(other, 6);
  EXPECT_EQ(t.find_noted(ref, local.c, local.len, local.hash), nullptr);
  t.set_count(1);
  t.declare(local, 7);
  EXPECT_EQ(t.find_noted(ref, local.c, local.len, local.hash), &t.e[2].value);
  EXPECT_NE(ref.id, kept.id);
}

}  // namespace
}  // namespace zintar::core
