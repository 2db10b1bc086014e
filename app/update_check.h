#pragma once

#include "app/program.h"

namespace korvane::app {

// The update server's file: the newest version is key 最新版本 of section Korvane.
inline const Text kUpdatePath = "/Ver.ini";
inline const Text kUpdateFile = "Ver.ini";  // in the program's folder while it is read
inline const Text kUpdateSection = "Korvane";
inline const Text kLatestVersionKey = "最新版本";

// Adds startUpdateCheck, which start-up runs too: it starts checkForUpdate on a worker
// unless a check is under way already, in which case that check answers the press.
void registerUpdateCheckHandlers(Program& program);

// One check against `version`, on the calling thread: asks the update server, announces
// any other version it names, and sets the window's and the update button's captions.
void checkForUpdate(Program& program, const Text& version);

}  // namespace korvane::app
