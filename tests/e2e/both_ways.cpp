/*
 * Runs one listing twice in the same temporary directory, first as given and then with the slower
 * switch, and compares what the two runs leave. Each run empties the directory first, so its
 * results are read into memory before the next one starts. Sharing the directory also keeps paths
 * in the events and the output equal.
 */
#include "tests/e2e/both_ways.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace zintar::test {
namespace {

struct Outcome {
  int exit_code = -1;
  std::vector<std::string> transcript;
  std::string out, err, text;
  std::map<std::string, std::string> files;  // what the run left in its directory, the screenshot too
};

// Runs a listing in `dir`, emptied first, with the switch if it is not empty, and collects
// everything the run left.
Outcome run_in(const std::string& dir, const std::string& listing, RunOptions opt, const std::string& with_switch) {
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
  opt.work_dir = dir;
  // Replaces each "@DIR@", whose length is the 5 below. The loop ends only because `dir` does not
  // contain that text itself.
  for (size_t at; (at = opt.events.find("@DIR@")) != std::string::npos;) opt.events.replace(at, 5, dir);
  opt.runtime_args.push_back("--dump-text");
  opt.runtime_args.push_back(dir + "/.text");
  opt.runtime_args.push_back("--screenshot");
  opt.runtime_args.push_back(dir + "/end.png");
  if (!with_switch.empty()) opt.runtime_args.insert(opt.runtime_args.begin(), with_switch);
  RunResult r = run_listing(listing, opt);
  Outcome o;
  o.exit_code = r.exit_code;
  o.transcript = r.transcript;
  o.out = r.out;
  o.err = r.err;
  if (fs::exists(dir + "/.text")) o.text = read_file(dir + "/.text");
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    std::string rel = fs::relative(e.path(), dir).string();
    // Leaves out .text, which is compared on its own. Only the start of the relative path counts,
    // so "sub/.x" is still collected.
    if (rel[0] == '.') continue;
    o.files[rel] = e.is_regular_file() ? read_file(e.path().string()) : "(directory)";
  }
  return o;
}

}  // namespace

void expect_same_both_ways(const std::string& name, const std::string& listing, const RunOptions& opt,
                           const std::string& slow_switch) {
  std::string dir = make_temp_dir(name);
  Outcome fast = run_in(dir, listing, opt, "");
  Outcome slow = run_in(dir, listing, opt, slow_switch);
  EXPECT_EQ(fast.exit_code, slow.exit_code) << name;
  EXPECT_EQ(fast.transcript, slow.transcript) << name;
  EXPECT_EQ(fast.out, slow.out) << name;
  EXPECT_EQ(fast.err, slow.err) << name;
  EXPECT_EQ(fast.text, slow.text) << name;
  // The loop below looks only for the slow run's files, so a file left by the fast run alone shows
  // up here.
  EXPECT_EQ(fast.files.size(), slow.files.size()) << name;
  for (const auto& [file, bytes] : slow.files) {
    auto it = fast.files.find(file);
    ASSERT_NE(it, fast.files.end()) << name << ": " << file << " only with " << slow_switch;
    // Comparing inside EXPECT_TRUE keeps the bytes of pictures out of the failure message.
    EXPECT_TRUE(it->second == bytes) << name << ": " << file << " differs";
  }
}

}  // namespace zintar::test
