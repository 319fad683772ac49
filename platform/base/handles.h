// The handle table: one table for every object of the window system (windows, menus,
// icons, cursors, pens, brushes, fonts, bitmaps, palettes, drawing contexts, module
// instances). A handle is a
// 16-bit number that programs keep and pass back; every handle passed back is looked up
// here with the type the caller expects, so a stale, made-up or wrongly typed handle finds
// nothing and gets the answer an invalid handle gets.
//
// Handles are not reused at once: the fresh numbers are used up first, and after that the
// freed numbers come back oldest first. A handle a program kept after the object died thus
// stays invalid for as long as possible instead of naming a new object.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace zintar::platform {

using Handle = uint16_t;

enum class ObjectType : uint8_t {
  None,
  Window,
  Menu,
  Icon,
  Cursor,
  Pen,
  Brush,
  Font,
  Bitmap,
  Palette,
  DC,
  Module,  // a module instance: the runtime's own
};

// Base of every object in the table.
struct Object {
  explicit Object(ObjectType t) : type(t) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ObjectType type;
  Handle handle = 0;
  bool stock = false;  // stock objects exist once and are never deleted
  size_t type_slot = 0;  // its place in the table's list of live objects of its type
};

class HandleTable {
 public:
  // Handles start above the small numbers that calls use as special values (system colour
  // indexes as class backgrounds, the Z-order positions 0 and 1).
  static constexpr Handle kFirst = 0x0100;

  // Takes the object and gives it a handle; 0 (and the object is dropped) when all 65535
  // handles are in use.
  Handle add(std::unique_ptr<Object> obj);
  // The object of a handle if it is alive and of that type.
  Object* find(Handle h, ObjectType t) const {
    if (h == 0 || h >= slots_.size()) return nullptr;
    Object* o = slots_[h].get();
    return o && o->type == t ? o : nullptr;
  }
  Object* find_any(Handle h) const { return h != 0 && h < slots_.size() ? slots_[h].get() : nullptr; }
  template <typename T>
  T* get(Handle h) const {
    return static_cast<T*>(find(h, T::kType));
  }
  bool valid(Handle h, ObjectType t) const { return find(h, t) != nullptr; }
  // Makes the handle invalid at once. The object itself is kept until collect() so that code
  // further up the stack (a window procedure that destroyed its own window) still holds
  // valid memory; it is simply no longer reachable through its handle.
  void remove(Handle h);
  // Frees the objects removed since the last call. Called where no window procedure is
  // running (the outermost message loop); cheap when nothing was removed.
  void collect() {
    if (!graveyard_.empty()) collect_removed();
  }
  bool has_removed() const { return !graveyard_.empty(); }
  // Every live object of a type, in no particular order. Cheap: the table keeps a list per
  // type, so asking does not walk all 65535 handles.
  const std::vector<Handle>& all(ObjectType t) const { return by_type_[static_cast<size_t>(t)]; }
  size_t live_count() const { return live_; }
  // Forgets everything (between runs in tests).
  void clear();
  // Counts the clears: a handle remembered from before a clear names nothing now, even
  // when the same number has been given out again.
  uint64_t generation() const { return generation_; }

 private:
  void collect_removed();
  std::vector<std::unique_ptr<Object>> slots_ = std::vector<std::unique_ptr<Object>>(kFirst);
  std::deque<Handle> freed_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  std::vector<Handle> by_type_[static_cast<size_t>(ObjectType::Module) + 1];
  size_t live_ = 0;
  uint64_t generation_ = 0;
};

inline HandleTable& handle_table() {
  static HandleTable t;
  return t;
}

}  // namespace zintar::platform
