/*
 * Declares start-up, exit, layout, tray and tab functions; they work on the Program passed in,
 * except runStartUpRoutine, which programEntry calls before loading the window.
 */
#pragma once

#include "app/program.h"

namespace korvane::app {

void registerShellHandlers(Program& program);

int runStartUpRoutine();
void onStartUp(Program& program);
void exitAndSaveSettings(Program& program);
void freeGlobalsAtExit(Program& program);

void layoutWindow(Program& program);

bool hideToTray(Program& program);
void onTrayEvent(Program& program, int kind);
void showMainWindow(Program& program);
void onTabChanged(Program& program);

Text trayTip(const Program& program);

}  // namespace korvane::app
