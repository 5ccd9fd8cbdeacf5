#pragma once
// The game-controller hooks that the supported-game check installs by game
// type: the GameController hooks (types 1 and 3) and the GS-gamepad hook
// (type 4).
//
// PLACEHOLDER: the hooks themselves are not built yet. Each call only notes
// that it was made (a log line and the list below), so that the check's choice
// can be seen; the hooks' own change replaces these bodies.
#include <string>
#include <vector>

void hookGCController();
void hookGSGamepad();

// The hooks asked for in the current process, in call order ("hookGCController", "hookGSGamepad").
std::vector<std::string> requestedControllerHooks();
