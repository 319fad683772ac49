/*
 * Converts the compiled-in UTF-8 messages to Windows-1252 once, on the first lookup, and then
 * finds each text by binary search on its number.
 */
#include "core/messages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host/cp1252.h"

namespace zintar {
namespace {

struct Entry {
  int number;
  const char* utf8;
};

constexpr Entry kEntries[] = {
#define ZMSG(n, text) {n, text},
#include "core/message_texts.def"
#undef ZMSG
};
constexpr int kCount = sizeof kEntries / sizeof kEntries[0];

struct Table {
  std::vector<int> numbers;
  std::vector<Text> texts;
  Text unknown;
  Table() {
    for (const Entry& e : kEntries) {
      std::string bytes;
      platform::utf8_to_cp1252(e.utf8, bytes);
      // Both vectors grow together, so an index from find() selects the matching text.
      numbers.push_back(e.number);
      texts.emplace_back(bytes);
    }
    unknown = Text("UNERWARTETER FEHLER!");
  }
};

const Table& table() {
  // Lives until program exit, so the references and pointer handed out stay valid.
  static const Table t;
  return t;
}

int find(int n) {
  const auto& nums = table().numbers;
  // Needs ascending numbers: an entry out of order in message_texts.def could be missed.
  auto it = std::lower_bound(nums.begin(), nums.end(), n);
  return (it != nums.end() && *it == n) ? static_cast<int>(it - nums.begin()) : -1;
}

}  // namespace

const Text& message_text(int n) {
  int i = find(n);
  return i < 0 ? table().unknown : table().texts[i];
}

bool has_message(int n) { return find(n) >= 0; }

const int* message_numbers(int& count) {
  count = kCount;
  return table().numbers.data();
}

}  // namespace zintar
