// Running programs end to end: assemble a listing, run the real runtime headless with
// scripted input, and collect what it did.
#pragma once

#include <string>
#include <vector>

#include "tools/asm/listing.h"

namespace zintar::test {

struct RunOptions {
  std::string events;                  // contents of the --events file (empty: none)
  std::vector<std::string> runtime_args;  // extra options before the program
  std::vector<std::string> program_args;  // parameters after the program
  std::string work_dir;                // current directory of the run (empty: a fresh temp dir)
  double timeout = 20;                 // --timeout, so that no test can hang (0: none)
  double kill_after = 0;               // > 0: the run is killed (exit 137) after that many seconds,
                                       // for tests of runs that --timeout must end
  std::string program_name = "PROG.ZIN";
};

struct RunResult {
  int exit_code = -1;
  std::vector<std::string> transcript;  // JSON lines
  std::string err;                      // standard error
  std::string out;                      // standard output
  std::string work_dir;
  // The transcript lines of one type, e.g. "msgbox".
  std::vector<std::string> of_type(const std::string& type) const;
  std::string transcript_text() const;  // all lines joined with "\n"
};

// A fresh empty directory under the test temp dir.
std::string make_temp_dir(const std::string& hint = "run");

// Assembles a listing; fails the current test on an assembler error.
tools::ProgramFile assemble_or_fail(const std::string& listing);
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);

// Runs a program file already written at `program_path`.
RunResult run_file(const std::string& program_path, const RunOptions& opt = {});
// Assembles and runs a listing.
RunResult run_listing(const std::string& listing, const RunOptions& opt = {});
// Runs any command line; returns exit code, standard output and error.
// With `kill_after` > 0 the command is killed after that many seconds (exit code 137).
RunResult run_command(const std::vector<std::string>& argv, const std::string& work_dir = "", double kill_after = 0);

// The msgbox line the transcript writes for an error box on a line.
std::string error_box(const std::string& caption, int line, int answer = 1);

}  // namespace zintar::test
