/*
 * Builds the three token tables from the .def lists and answers lookups in them. A lookup by token
 * goes through a 256-entry pointer index, while a lookup by name scans the table from its start.
 * Both return pointers into the constant tables, so callers never own or free a result.
 */
#include "core/tokens.h"

#include <array>

namespace zintar {

// The id column is dropped here; the enumerations in tokens.h take it from the same lists.
#define ZTOKEN(tok, id, name, label) {tok, name, label},
constinit const TokenInfo kCommandTokens[] = {
#define ZCMD ZTOKEN
#include "core/command_tokens.def"
#undef ZCMD
};
constinit const TokenInfo kFunctionTokens[] = {
#define ZFN ZTOKEN
#include "core/function_tokens.def"
#undef ZFN
};
constinit const TokenInfo kSysvarTokens[] = {
#define ZSV ZTOKEN
#include "core/sysvar_tokens.def"
#undef ZSV
};
#undef ZTOKEN

// Counted here because the header declares the arrays without bounds, where sizeof cannot be
// applied.
const int kCommandTokenCount = sizeof kCommandTokens / sizeof kCommandTokens[0];
const int kFunctionTokenCount = sizeof kFunctionTokens / sizeof kFunctionTokens[0];
const int kSysvarTokenCount = sizeof kSysvarTokens / sizeof kSysvarTokens[0];

namespace {

using Index = std::array<const TokenInfo*, 256>;

Index make_index(const TokenInfo* table, int n) {
  // Starts as all null pointers, which is how a token without an entry comes to yield nullptr.
  Index idx{};
  for (int i = 0; i < n; ++i) idx[table[i].token] = &table[i];
  return idx;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Folds only a to z, whatever the locale; other bytes must match exactly.
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

const TokenInfo* by_name(const TokenInfo* table, int n, std::string_view name) {
  for (int i = 0; i < n; ++i)
    if (same_name(table[i].mnemonic, name)) return &table[i];
  return nullptr;
}

}  // namespace

const TokenInfo* command_info(uint8_t token) {
  // Built on the first call and kept; a uint8_t token cannot index past its 256 entries.
  static const Index idx = make_index(kCommandTokens, kCommandTokenCount);
  return idx[token];
}
const TokenInfo* function_info(uint8_t token) {
  static const Index idx = make_index(kFunctionTokens, kFunctionTokenCount);
  return idx[token];
}
const TokenInfo* sysvar_info(uint8_t token) {
  static const Index idx = make_index(kSysvarTokens, kSysvarTokenCount);
  return idx[token];
}
const TokenInfo* command_by_name(std::string_view name) { return by_name(kCommandTokens, kCommandTokenCount, name); }
const TokenInfo* function_by_name(std::string_view name) { return by_name(kFunctionTokens, kFunctionTokenCount, name); }
const TokenInfo* sysvar_by_name(std::string_view name) { return by_name(kSysvarTokens, kSysvarTokenCount, name); }

}  // namespace zintar
