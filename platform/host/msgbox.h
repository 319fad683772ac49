// Message boxes: the one way the runtime shows a text and waits for a button.
// Buttons are numbered as Windows numbers them.
#pragma once

#include <cstdint>
#include <string>

namespace zintar::platform {

enum MessageBoxStyle : uint32_t {
  kMbOk = 0x0000,
  kMbOkCancel = 0x0001,
  kMbAbortRetryIgnore = 0x0002,
  kMbYesNoCancel = 0x0003,
  kMbYesNo = 0x0004,
  kMbRetryCancel = 0x0005,
  kMbIconHand = 0x0010,         // the error icon
  kMbIconQuestion = 0x0020,
  kMbIconExclamation = 0x0030,  // the warning icon
  kMbIconAsterisk = 0x0040,
  kMbDefButton2 = 0x0100,
  kMbDefButton3 = 0x0200,
  kMbSystemModal = 0x1000,
  kMbTaskModal = 0x2000,
};

enum MessageBoxButton : int {
  kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7,
};

struct MessageBoxRequest {
  uint16_t owner = 0;     // owning window handle, 0 for none
  std::string text;       // Windows-1252
  std::string caption;    // Windows-1252
  uint32_t style = 0;
};

// The buttons a style shows, in order; `count` is set to how many.
const int* message_box_buttons(uint32_t style, int& count);
// The button a box returns when the user just presses Enter.
int message_box_default_button(uint32_t style);
bool message_box_has_button(uint32_t style, int button);

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  virtual int show(const MessageBoxRequest& request) = 0;
};

// The box service in force: the headless one until a display backend installs its own.
MessageBoxService& message_boxes();
void set_message_box_service(MessageBoxService* service);

// Headless boxes: the answer comes from the events file (`answer N`), else the default
// button; each box is written to the transcript, or to standard error without one.
class HeadlessMessageBoxes : public MessageBoxService {
 public:
  int show(const MessageBoxRequest& request) override;
};

}  // namespace zintar::platform
