#pragma once

#include <array>

#include "platform/text.h"

namespace korvane::app {

// One of the four source pages, with the names of its units.
struct SourcePage {
  int listId = 0;  // 1 ShadowSocks, 2 hosts, 3 GoAgent, 4 custom
  int tabIndex = 0;
  Text key;  // ss, hosts, goagent, 自定义
  Text pathLabel;
  Text list;
  Text countLabel;
  Text openButton;
  Text pingButton;
  Text reloadButton;
  Text closeButton;
  Text openFolderButton;
  Text configKey;  // its key in config.ini
  Text loader;     // the loader's handler name
  std::array<int, 3> pingColumns{};
};

const std::array<SourcePage, 4>& sourcePages();
// By list id 1 to 4; nullptr for any other id.
const SourcePage* sourcePageById(int listId);

}  // namespace korvane::app
