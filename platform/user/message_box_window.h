// Message boxes drawn with the window system: a modal dialog with the text, an icon and the
// buttons of the style, owned by the given window. A scripted `answer N` presses button N.
#pragma once

#include "platform/host/msgbox.h"

namespace zintar::platform::user {

class WindowMessageBoxes : public MessageBoxService {
 public:
  int show(const MessageBoxRequest& request) override;
};

WindowMessageBoxes& window_message_boxes();

}  // namespace zintar::platform::user
