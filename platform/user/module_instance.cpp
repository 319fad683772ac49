/*
 * Makes the module object on demand and caches its handle with the table's generation, so that a
 * reset table gets a new object.
 */
#include "platform/user/module_instance.h"

#include <memory>

namespace zintar::platform::user {
namespace {

struct ModuleInstance : Object {
  static constexpr ObjectType kType = ObjectType::Module;
  ModuleInstance() : Object(kType) { stock = true; }
};

Handle g_own = 0;
uint64_t g_generation = 0;

}  // namespace

Handle own_instance() {
  HandleTable& t = handle_table();
  if (g_own == 0 || g_generation != t.generation() || !t.valid(g_own, ObjectType::Module)) {
    g_own = t.add(std::make_unique<ModuleInstance>());
    g_generation = t.generation();
  }
  return g_own;
}

// Without the test for 0, a full table's 0 would match a null handle.
bool is_own_instance(Handle h) { return h != 0 && h == own_instance(); }

}  // namespace zintar::platform::user
