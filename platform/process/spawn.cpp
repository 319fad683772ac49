/*
 * Translates a request into the argument array, file actions and attributes of posix_spawn and
 * returns the pid without waiting; collecting the exit status is left to the caller.
 */
#include "platform/process/spawn.h"

#include <fcntl.h>
#include <spawn.h>

#include <cerrno>

extern char** environ;

namespace zintar::platform::process {

pid_t spawn_detached(const SpawnRequest& request, int* error) {
  if (request.argv.empty() || request.argv[0].empty()) {
    if (error) *error = ENOENT;
    return -1;
  }
  // cargv points into these copies, so they must stay unchanged until the spawn call has returned.
  std::vector<std::string> args = request.argv;
  std::vector<char*> cargv;
  for (std::string& a : args) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Runs in the child before the program is loaded, so a relative argv[0] is taken from this
  // directory.
  if (!request.directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.directory.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  int e = request.search_path ? ::posix_spawnp(&pid, cargv[0], &actions, &attr, cargv.data(), environ)
                              : ::posix_spawn(&pid, cargv[0], &actions, &attr, cargv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself.
  if (e != 0) {
    if (error) *error = e;
    return -1;
  }
  if (error) *error = 0;
  return pid;
}

}  // namespace zintar::platform::process
