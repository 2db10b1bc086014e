#pragma once

#include "platform/text.h"

// The names that the window definition binds events to and that each subsystem registers
// its handlers under. A binding names one of these; the program reports a name that no
// subsystem registered. The four source pages' own handlers are named in source_pages.h.
namespace korvane::app::handler {

inline const Text onStartUp = "onStartUp";
inline const Text hideToTray = "hideToTray";
inline const Text layoutWindow = "layoutWindow";
inline const Text onTrayEvent = "onTrayEvent";
inline const Text onTabChanged = "onTabChanged";
inline const Text showMainWindow = "showMainWindow";
inline const Text exitAndSaveSettings = "exitAndSaveSettings";
inline const Text startUpdateCheck = "startUpdateCheck";
inline const Text showAbout = "showAbout";
inline const Text openHelpPage = "openHelpPage";

inline const Text openSourceFile = "openSourceFile";
inline const Text toggleListPing = "toggleListPing";
inline const Text repingSelectedRow = "repingSelectedRow";
inline const Text pingSelectedIp = "pingSelectedIp";
inline const Text copyCurrentIp = "copyCurrentIp";
inline const Text copyPingResult = "copyPingResult";
inline const Text copyAllIps = "copyAllIps";
inline const Text traceSelectedIp = "traceSelectedIp";

inline const Text onSinglePingTargetChanged = "onSinglePingTargetChanged";
inline const Text toggleSinglePing = "toggleSinglePing";
inline const Text clearSinglePingHistory = "clearSinglePingHistory";
inline const Text onSinglePingListClick = "onSinglePingListClick";
inline const Text onBatchTextChanged = "onBatchTextChanged";
inline const Text startBatchPing = "startBatchPing";
inline const Text clearBatchText = "clearBatchText";
inline const Text onTraceTargetChanged = "onTraceTargetChanged";
inline const Text toggleRouteTrace = "toggleRouteTrace";
inline const Text clearTraceList = "clearTraceList";

}  // namespace korvane::app::handler
