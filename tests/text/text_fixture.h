// Text output in-process: a fresh core with the functions and the text commands, a
// recording device as the window, the message boxes caught, and program lines written in
// listing syntax run one by one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/msgbox.h"
#include "ui/text/recording_device.h"
#include "ui/text/text_state.h"

namespace zintar::test {

class BoxCatcher : public platform::MessageBoxService {
 public:
  int show(const platform::MessageBoxRequest& r) override {
    boxes.push_back(r);
    return platform::kIdOk;
  }
  std::vector<platform::MessageBoxRequest> boxes;
};

class TextTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs program lines (listing syntax, one per line) in order, as the interpreter would
  // dispatch them; false when one of them ended the program (an error box).
  bool run(const std::string& listing);
  // Runs lines that must end the program with the error box of message n and this detail.
  void expect_error(const std::string& listing, int n, const std::string& detail = "");

  // A new recording device of that screen size as the window (the fixture's is 640 x 480,
  // which fits the 80 x 32 grid exactly).
  void use_screen(int width, int height);

  ui::text::Grid& grid() { return ui::text::grid(); }
  // Grid row r (1-based) as the text dump shows it.
  std::string row(int r);
  // The picture's row r (1-based), trailing blanks cut.
  std::string shown(int r);

  ui::text::RecordingDevice* dev = nullptr;
  BoxCatcher boxes;
};

// The message text of n followed by a detail, UTF-8.
std::string message(int n, const std::string& detail = "");

}  // namespace zintar::test
