#pragma once
// Follows a line-based input script against a running game, the way a tester would drive it by hand.
//
//   wait SECONDS            advance real time (0 to 86400 s)
//   frames N                run N frames (0 to 5184000, a day at 60 frames a second)
//   tap PATH                pointer down, up and click on the widget at PATH
//   down PATH / up PATH     press or release on the widget
//   drag PATH DX DY         press, move by (DX, DY) pixels (up to 100000 either way), release
//   expect scene NAME       the active scene is NAME
//   expect active PATH      the object at PATH is active in the hierarchy (expect inactive PATH: it is not)
//   expect text PATH TEXT   the text of the label at PATH is TEXT (the rest of the line)
//   expect pref KEY OP VAL  a stored value compared with VAL; OP one of == != >= <= > <
//   expect log TEXT         some line logged so far contains TEXT
//   until scene NAME T      advance until NAME is the active scene; fail after T seconds (0 to 86400)
//   until active PATH T     advance until the object at PATH is active; fail after T seconds (0 to 86400)
//   # ...                   a comment
// A PATH or NAME with blanks is written in double quotes; a quote left open is an error. A UTF-8 byte-order mark
// at the start of the file is skipped. A failed expectation prints the line, what was expected and what was found;
// an unknown command or path, or a number out of its range, is an error naming the line. Either stops the script.

#include <iosfwd>
#include <string>

namespace engine {
class Engine;
class LogCapture;
}  // namespace engine

namespace soak {

struct ScriptOutcome {
    bool ok = true;
    int linesRun = 0;
};

/// Runs the script read from `in` (named `scriptName` in messages) against `engine`; `log` is the capture that has
/// been recording since the game started.
ScriptOutcome RunScript(engine::Engine& engine, const engine::LogCapture& log, std::istream& in,
                        const std::string& scriptName, std::ostream& out);

}  // namespace soak
