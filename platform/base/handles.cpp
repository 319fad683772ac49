/*
 * Hands out handles that are indexes into slots_, and keeps a list per type in step with them.
 * Removal empties the slot at once but parks the object in the graveyard until collect_removed
 * destroys it.
 */
#include "platform/base/handles.h"
#include "platform/base/pump_gate.h"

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
    h = freed_.front();
    freed_.pop_front();
  } else {
    return 0;
  }
  obj->handle = h;
  auto& list = by_type_[static_cast<size_t>(obj->type)];
  obj->type_slot = list.size();
  list.push_back(h);
  slots_[h] = std::move(obj);
  ++live_;
  return h;
}

void HandleTable::remove(Handle h) {
  if (h == 0 || h >= slots_.size() || !slots_[h]) return;
  Object& o = *slots_[h];
  auto& list = by_type_[static_cast<size_t>(o.type)];
  Handle last = list.back();
  // The last entry fills the gap: removing place 1 of 4 moves entry 3 there. When h is itself the
  // last entry, slots_[last] is the object being removed, so this must come before the move below.
  list[o.type_slot] = last;
  slots_[last]->type_slot = o.type_slot;
  list.pop_back();
  graveyard_.push_back(std::move(slots_[h]));
  open_pump_gate();  // the pump frees it
  freed_.push_back(h);
  --live_;
}

void HandleTable::collect_removed() {
  // Destructors may remove further objects (a window owns its menu); keep collecting until
  // nothing new arrives.
  while (!graveyard_.empty()) {
    // Swapped out first, because a destructor that calls remove() appends to graveyard_ during the
    // clear.
    std::vector<std::unique_ptr<Object>> dead;
    dead.swap(graveyard_);
    dead.clear();
  }
}

void HandleTable::clear() {
  slots_.clear();
  slots_.resize(kFirst);
  freed_.clear();
  graveyard_.clear();
  for (auto& l : by_type_) l.clear();
  live_ = 0;
  ++generation_;
}

}  // namespace zintar::platform
