#pragma once
// Going back to Home from a cover panel: through the run-long scene loading service when the game started from
// Boot, else (a cover scene run on its own) by loading Home directly.

#include <string_view>

namespace game {

/// `panel` names the caller in the log line of the direct load.
void LoadHomeFromPanel(std::string_view panel);

}  // namespace game
