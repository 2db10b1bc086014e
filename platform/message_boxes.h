#pragma once

#include "platform/text.h"

namespace korvane::platform {

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

inline const Text kDefaultBoxTitle = "信息：";

// Task-modal boxes without an owner: a box shown by a worker blocks that worker only.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual Answer show(const Text& text, const Text& title = kDefaultBoxTitle,
                      Buttons buttons = Buttons::Ok) = 0;
};

}  // namespace korvane::platform
