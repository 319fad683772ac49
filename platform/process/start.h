// Starting programs without a shell. The command line (Windows-1252) is split as DOS
// splits it (command_line.h); the program is found through the drive table — the name as
// a DOS path, else in the current directory, the Windows directory and its SYSTEM
// directory, with .EXE, .COM and .ZIN tried after a name without extension — and then, for
// a name without a directory, through the host PATH. It is started detached (its own
// session, standard input from /dev/null) in the host directory of the current DOS
// directory. A .ZIN program file is started with this runtime, which passes on --headless,
// --config and --drive.
//
// The answer is that of the Windows program start: an instance handle of 32 or more, or
// 2 (file not found), 3 (path not found) or 11 (not a program the host can run).
#pragma once

#include <cstdint>
#include <string_view>

namespace zintar::platform::process {

constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kBadFormat = 11;

int start_program(std::string_view command_line);

// The usage count of an instance handle start_program gave: 1 while the program runs,
// 0 after it ended or for any other handle.
int instance_usage(int handle);

// Forgets the started programs (they go on running).
void reset_started_programs();

}  // namespace zintar::platform::process
