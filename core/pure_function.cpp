/*
 * Keeps one entry per token byte, so a uint8_t token is always a valid index and an unregistered
 * one reads as an empty entry.
 */
#include "core/pure_function.h"

namespace zintar::core {
namespace {
std::array<PureEntry, 256> g_pure_functions{};
}

uint8_t g_tree_text_slot = 0;

void register_pure_function(uint8_t token, PureEntry entry) { g_pure_functions[token] = entry; }
void clear_pure_functions() { g_pure_functions.fill(PureEntry{}); }
const PureEntry& pure_function(uint8_t token) { return g_pure_functions[token]; }

}  // namespace zintar::core
