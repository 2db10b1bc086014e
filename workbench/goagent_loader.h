#pragma once

#include "app/program.h"

namespace korvane::workbench {

inline const Text kGoAgentSection = "iplist";
inline const Text kGoAgentKey = "google_cn";

// `loadGoAgentList`: the "|"-separated addresses of google_cn in section iplist of the
// file named by the GoAgent page's path label, as read by the ini facility (so cut at
// 10239 bytes). Nothing is reported: whatever is missing gives an empty list.
void loadGoAgentList(app::Program& program);

}  // namespace korvane::workbench
