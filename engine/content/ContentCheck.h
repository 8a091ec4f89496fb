#pragma once
// The content check (the app's `check-content` command and CI): loads every scene named in
// content/scenes/build.json and every other content/scenes/*.json, every template in content/templates/ and every
// asset of every asset kind the engine knows, resolving every reference, and reads every text resource as a string
// table (StringTableCheck.h), without running any game logic (nothing wakes or is enabled). Prints one line per error
// and returns the number of errors.

#include <iosfwd>

namespace engine {
class Engine;
}  // namespace engine

namespace engine::content {

int CheckContent(Engine& engine, std::ostream& out);

}  // namespace engine::content
