// Running a listing twice, once as built and once with a switch that takes a faster path
// away (--no-line-cache, --no-scroll-batching), and requiring both runs to leave the same
// exit code, transcript, standard output and error, text dump, final screenshot and files.
#pragma once

#include <string>

#include "tests/support/run.h"

namespace zintar::test {

// "@DIR@" in the events stands for the run's directory, so that screenshot events can write
// pictures there; those are compared with the other files.
void expect_same_both_ways(const std::string& name, const std::string& listing, const RunOptions& opt,
                           const std::string& slow_switch);

}  // namespace zintar::test
