/*
 * Hands out 16-bit handle numbers and owns the objects behind them; removal empties the slot at
 * once, while the object itself waits in a graveyard until collect() or clear() destroys it.
 */
#include "platform/user/handles.h"

namespace zintar::platform {

namespace {
constexpr size_t kMaxHandle = 0xFFFF;
}

Handle HandleTable::add(std::unique_ptr<Object> obj) {
  Handle h = 0;
  if (slots_.size() <= kMaxHandle) {
    h = static_cast<Handle>(slots_.size());
    slots_.emplace_back();
  } else if (!freed_.empty()) {
    // Fresh numbers up to 0xFFFF are used first, then the one freed longest ago, which delays a
    // stale handle naming another object.
    h = freed_.front();
    freed_.pop_front();
  } else {
    return 0;
  }
  obj->handle = h;
  slots_[h] = std::move(obj);
  ++live_;
  return h;
}

void HandleTable::remove(Handle h) {
  if (h == 0 || h >= slots_.size() || !slots_[h]) return;
  graveyard_.push_back(std::move(slots_[h]));
  freed_.push_back(h);
  --live_;
}

void HandleTable::collect() {
  // Destructors may remove further objects (a window owns its menu); keep collecting until
  // nothing new arrives.
  while (!graveyard_.empty()) {
    std::vector<std::unique_ptr<Object>> dead;
    // Swapped out first, so a destructor's remove() appends to graveyard_ and not to the vector
    // being cleared.
    dead.swap(graveyard_);
    dead.clear();
  }
}

std::vector<Handle> HandleTable::all(ObjectType t) const {
  std::vector<Handle> r;
  for (size_t i = kFirst; i < slots_.size(); ++i)
    if (slots_[i] && slots_[i]->type == t) r.push_back(static_cast<Handle>(i));
  return r;
}

void HandleTable::clear() {
  slots_.clear();
  slots_.resize(kFirst);
  freed_.clear();
  graveyard_.clear();
  live_ = 0;
}

HandleTable& handle_table() {
  static HandleTable t;
  return t;
}

}  // namespace zintar::platform
