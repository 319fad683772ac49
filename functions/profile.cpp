/*
 * Passes profile lookups to one replaceable reader held for the whole process.
 */
#include "functions/profile.h"

namespace zintar::functions {
namespace {
ProfileReader g_reader = nullptr;
}

void set_profile_reader(ProfileReader reader) { g_reader = reader; }

Text profile_string(std::string_view section, std::string_view key, std::string_view fallback, int max_chars) {
  Text value = g_reader ? Text(g_reader(section, key, fallback)) : Text(fallback);
  // The fallback is cut as well: with max_chars 4, ten characters become four.
  if (value.size() > max_chars) value.resize(max_chars);
  return value;
}

}  // namespace zintar::functions
