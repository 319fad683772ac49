// Starting a host program detached and without a shell: the arguments go to it as they
// are, so no text in them can change what is run. It gets its own session and standard
// input from /dev/null; standard output and error stay those of the runtime.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace zintar::platform::process {

struct SpawnRequest {
  std::vector<std::string> argv;  // argv[0] is the program: a path, or a name looked up in PATH
  std::string directory;          // the directory it starts in (empty: the runtime's)
  bool search_path = false;       // look argv[0] up in PATH when it holds no "/"
};

// The child's process id, or -1 with errno's value in `error`.
pid_t spawn_detached(const SpawnRequest& request, int* error);

}  // namespace zintar::platform::process
