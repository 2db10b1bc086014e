#pragma once

#include <optional>

#include "platform/qt/text_bridge.h"
#include "platform/window_runtime.h"

namespace korvane::platform::qt {

// Shows `menu` with its `anchor` corner at `corner`, kept on the screen, and waits for the
// choice: the chosen item's index in the definition, nullopt when none was chosen.
std::optional<int> choosePopupItem(const MenuDefinition& menu, Point corner, MenuAnchor anchor,
                                   const MenuShowing& showing, const TextBridge& bridge);

}  // namespace korvane::platform::qt
