#include "platform/dos/name_cache.h"

#include <unordered_map>

namespace zintar::platform::dos {
namespace {

// Beyond this many kept names the cache starts over: a program that walks a large tree
// does not make it grow without bound.
constexpr size_t kMaxKept = 4096;

struct Cache {
  const HostFs* fs = nullptr;  // the file system the names were found on
  std::unordered_map<std::string, std::string> names;  // directory NUL spelling -> name found
  std::unordered_map<std::string, KeptPath> paths;     // host path as spelt -> path found
};

Cache& cache() {
  static Cache c;
  return c;
}

std::string key_of(const std::string& dir, const std::string& name) {
  std::string k;
  k.reserve(dir.size() + 1 + name.size());
  k += dir;
  k += '\0';
  k += name;
  return k;
}

Cache& cache_for(const HostFs& fs) {
  Cache& c = cache();
  if (c.fs != &fs) {
    c.names.clear();
    c.paths.clear();
    c.fs = &fs;
  }
  return c;
}

}  // namespace

const std::string* kept_name(const HostFs& fs, const std::string& dir, const std::string& name) {
  Cache& c = cache_for(fs);
  auto it = c.names.find(key_of(dir, name));
  return it == c.names.end() ? nullptr : &it->second;
}

void keep_name(const HostFs& fs, const std::string& dir, const std::string& name, const std::string& found) {
  Cache& c = cache_for(fs);
  if (c.names.size() >= kMaxKept) c.names.clear();
  c.names[key_of(dir, name)] = found;
}

void forget_name(const HostFs& fs, const std::string& dir, const std::string& name) {
  cache_for(fs).names.erase(key_of(dir, name));
}

const KeptPath* kept_path(const HostFs& fs, const std::string& spelt) {
  Cache& c = cache_for(fs);
  auto it = c.paths.find(spelt);
  return it == c.paths.end() ? nullptr : &it->second;
}

void keep_path(const HostFs& fs, const std::string& spelt, const std::string& host, const std::vector<std::string>& parts) {
  Cache& c = cache_for(fs);
  if (c.paths.size() >= kMaxKept) c.paths.clear();
  c.paths[spelt] = KeptPath{host, parts};
}

void forget_path(const HostFs& fs, const std::string& spelt) { cache_for(fs).paths.erase(spelt); }

void forget_kept_names() {
  cache().names.clear();
  cache().paths.clear();
  cache().fs = nullptr;
}

}  // namespace zintar::platform::dos
