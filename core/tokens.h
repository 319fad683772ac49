// Token tables, read from the .def files that list every token once.
#pragma once

#include <cstdint>
#include <string_view>

namespace zintar {

struct TokenInfo {
  uint8_t token;
  std::string_view mnemonic;
  std::string_view label;
};

// Every command token of the language, in token order.
extern const TokenInfo kCommandTokens[];
extern const int kCommandTokenCount;
// Every built-in function token, in token order.
extern const TokenInfo kFunctionTokens[];
extern const int kFunctionTokenCount;
// Every system-variable token, in token order.
extern const TokenInfo kSysvarTokens[];
extern const int kSysvarTokenCount;

// Lookup by token: nullptr when the table has no such token.
const TokenInfo* command_info(uint8_t token);
const TokenInfo* function_info(uint8_t token);
const TokenInfo* sysvar_info(uint8_t token);

// Lookup by mnemonic (case-insensitive ASCII): nullptr when unknown.
const TokenInfo* command_by_name(std::string_view name);
const TokenInfo* function_by_name(std::string_view name);
const TokenInfo* sysvar_by_name(std::string_view name);

// Tokens by name, for code that names a token: cmd::PRINT == 162, fn::ADD == 129,
// sv::MOUSEX == 137. Generated from the tables, so no token number is written twice.
namespace cmd {
enum : uint8_t {
#define ZCMD(tok, id, name, label) id = tok,
#include "core/command_tokens.def"
#undef ZCMD
};
}  // namespace cmd
namespace fn {
enum : uint8_t {
#define ZFN(tok, id, name, label) id = tok,
#include "core/function_tokens.def"
#undef ZFN
};
}  // namespace fn
namespace sv {
enum : uint8_t {
#define ZSV(tok, id, name, label) id = tok,
#include "core/sysvar_tokens.def"
#undef ZSV
};
}  // namespace sv

}  // namespace zintar
