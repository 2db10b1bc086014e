#pragma once

#include "app/program.h"

namespace korvane {

inline const Text kNotYetBuiltMessage = "该功能尚未完成，敬请期待！";

// Handler names that the window binds but whose work this build does not do yet. Each
// is named here until its subsystem registers it.
const std::vector<Text>& handlersToCome();

// For every name of handlersToCome() that no subsystem registered: a handler that tells
// the user so, rather than a control that silently does nothing.
void registerHandlersToCome(app::Program& program);

}  // namespace korvane
