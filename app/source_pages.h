#pragma once

#include <array>
#include <cstdint>

#include "app/unit_names.h"
#include "platform/text.h"

namespace korvane::app {

// Names the list that a context menu was opened for and the list to sort; None for none.
enum class ListId : std::int32_t { None = 0, ShadowSocks = 1, Hosts = 2, GoAgent = 3, Custom = 4 };

// One of the four source pages, with the names of its units and handlers.
struct SourcePage {
  ListId listId = ListId::None;
  Page tab = Page::ShadowSocks;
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

  // Handler names: the loader is invoked by name on the page's own threads, the others
  // are bound to the page's units.
  Text loader;
  Text openHandler;
  Text reloadHandler;
  Text closeHandler;
  Text openFolderHandler;
  Text headerClickHandler;
  Text menuHandler;

  std::array<int, 3> pingColumns{};

  int tabIndex() const { return static_cast<int>(tab); }
  bool isCustom() const { return listId == ListId::Custom; }
};

const std::array<SourcePage, 4>& sourcePages();
const SourcePage& sourcePage(ListId listId);
// nullptr for ListId::None or a number that names no source list.
const SourcePage* sourcePageById(ListId listId);

// Position of a source list in per-list tables, 0 to 3.
constexpr std::size_t listIndex(ListId listId) { return static_cast<std::size_t>(listId) - 1; }

}  // namespace korvane::app
