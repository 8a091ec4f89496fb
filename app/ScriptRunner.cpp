/*
 * Interprets a text script line by line against a live engine. RunScript feeds each line to a
 * Runner, which splits it into words and dispatches on the first; a command then steps the engine,
 * sends UI input or compares game state. A handler returns true to go on and false to stop, and by
 * the time it returns false the reason has been written through Error or Fail. Only wait, frames
 * and until step the engine here, so a script must place one of them wherever input needs time to
 * take effect.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiInput.h"

namespace soak {
namespace {

// The step length that wait, frames and until all pass to the engine, so simulated time does not
// depend on how fast the host runs.
constexpr double kFrame = 1.0 / 60.0;
/// The longest wait or `until` timeout, in seconds: a day of game time, as for `run-scene --seconds`.
constexpr double kMaxSeconds = 86400.0;
/// The most frames one `frames` line may run: that day at 60 frames a second.
constexpr double kMaxFrames = kMaxSeconds * 60.0;
/// The longest drag, in pixels either way.
constexpr double kMaxDragPixels = 100000.0;
/// A UTF-8 byte-order mark, as some editors write at the start of a file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Splits a line into words; "double quotes" keep blanks inside one word. `rest` receives, for each word index,
// the raw remainder of the line after that word (for commands whose last argument is free text). False when a
// quote is not closed on the line.
bool Split(const std::string& line, std::vector<std::string>& words, std::vector<std::string>* rest) {
    // For the line: expect text /A Big   win, the words are expect, text, /A, Big and win, while
    // rest[2] is the raw tail "Big   win" with its inner blanks kept. Both vectors grow together,
    // so rest[k] belongs to words[k].
    size_t i = 0;
    // A carriage return counts as a blank, so a line from a file with CRLF endings gains no extra
    // word.
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string word;
        // A quote is special only at the start of a word; inside a bare word it is an ordinary
        // character. The closing quote ends the word even without a blank after it, so "a"b yields
        // a and b, and "" yields an empty word.
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            // Words found before the open quote stay in the vector, which lets RunLine still
            // recognise a comment line.
            if (end == std::string::npos) return false;
            word = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            word = line.substr(start, i - start);
        }
        words.push_back(std::move(word));
        if (rest) {
            size_t r = i;
            while (r < line.size() && std::isspace(static_cast<unsigned char>(line[r]))) ++r;
            std::string tail = line.substr(r);
            while (!tail.empty() && std::isspace(static_cast<unsigned char>(tail.back()))) tail.pop_back();
            // Blanks are trimmed before the quotes come off, so quoting is the way to keep leading
            // or trailing blanks in free text.
            if (tail.size() >= 2 && tail.front() == '"' && tail.back() == '"') tail = tail.substr(1, tail.size() - 2);
            rest->push_back(std::move(tail));
        }
    }
    return true;
}

// The whole word must be a number: 5s fails because parsing stops before the end, and inf or nan
// fails the finite check. The output may already have been written when this returns false, so
// callers must test the result first.
bool ParseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Compares exactly, with no tolerance. ExpectPref screens the operator with IsOperator beforehand,
// so the two lists must stay in step: an operator accepted there but absent here would make every
// comparison false.
bool Compare(double a, const std::string& op, double b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == ">=") return a >= b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == "<") return a < b;
    return false;
}

bool IsOperator(const std::string& op) {
    return op == "==" || op == "!=" || op == ">=" || op == "<=" || op == ">" || op == "<";
}

// Runs single lines and keeps the current one for messages. The engine, log and output are held by
// reference and must outlive the runner; RunScript creates it on its own stack for one script.
class Runner {
public:
    Runner(engine::Engine& e, const engine::LogCapture& log, const std::string& name, std::ostream& out)
        : engine_(e), log_(log), name_(name), out_(out) {}

    bool RunLine(int number, const std::string& line) {
        // Number and text are stored before anything can fail, since Error and Fail print them.
        number_ = number;
        line_ = line;
        std::vector<std::string> w, rest;
        const bool closed = Split(line, w, &rest);
        // Comments are recognised before the quote check, so a comment may contain an unmatched
        // double quote.
        if (!w.empty() && w[0].starts_with('#')) return true;
        if (!closed) return Error("a double quote is not closed");
        if (w.empty()) return true;
        const std::string& cmd = w[0];
        if (cmd == "wait") return Wait(w);
        if (cmd == "frames") return Frames(w);
        if (cmd == "tap" || cmd == "down" || cmd == "up") return Pointer(w);
        if (cmd == "drag") return Drag(w);
        if (cmd == "expect") return Expect(w, rest);
        if (cmd == "until") return UntilCommand(w);
        return Error("unknown command \"" + cmd + "\"");
    }

private:
    // For a line that cannot be carried out, such as a wrong argument or an unknown path. It
    // returns false so that a handler can report and stop in one return statement.
    bool Error(const std::string& what) {
        out_ << name_ << ":" << number_ << ": " << line_ << "\n  error: " << what << "\n";
        return false;
    }
    // For a well-formed expectation that the game does not meet. Returning false lets callers
    // write "condition || Fail(...)", which prints only on a mismatch.
    bool Fail(const std::string& expected, const std::string& found) {
        out_ << name_ << ":" << number_ << ": " << line_ << "\n  expected: " << expected << "\n  found:    " << found
             << "\n";
        return false;
    }
    bool Arity(const std::vector<std::string>& w, size_t n, const char* usage) {
        if (w.size() == n) return true;
        return Error(std::string("usage: ") + usage);
    }

    bool Wait(const std::vector<std::string>& w) {
        double s = 0;
        if (!Arity(w, 2, "wait SECONDS") || !ParseDouble(w[1], s) || s < 0 || s > kMaxSeconds)
            return Error(fmt::format("wait needs seconds from 0 to {}", kMaxSeconds));
        if (s > 0) engine_.Advance(s, kFrame);
        return true;
    }
    bool Frames(const std::vector<std::string>& w) {
        double n = 0;
        if (!Arity(w, 2, "frames N") || !ParseDouble(w[1], n) || n < 0 || n > kMaxFrames || n != std::floor(n))
            return Error(fmt::format("frames needs a whole number from 0 to {}", kMaxFrames));
        // The range check caps the count at 5184000, which fits an int, and the floor test has
        // refused fractions, so the cast loses nothing.
        engine_.StepFrames(static_cast<int>(n), kFrame);
        return true;
    }
    bool Pointer(const std::vector<std::string>& w) {
        if (!Arity(w, 2, "tap|down|up PATH")) return false;
        engine::UiResult r = w[0] == "tap"    ? engine::UiInput::Tap(w[1])
                             : w[0] == "down" ? engine::UiInput::Down(w[1])
                                              : engine::UiInput::Up(w[1]);
        if (r.status != engine::UiResult::Status::Ok) return Error(r.message);
        return true;
    }
    bool Drag(const std::vector<std::string>& w) {
        double dx = 0, dy = 0;
        if (!Arity(w, 4, "drag PATH DX DY")) return false;
        // Both numbers are checked before any input is sent, so a refused drag leaves the pointer
        // untouched.
        if (!ParseDouble(w[2], dx) || !ParseDouble(w[3], dy) || std::abs(dx) > kMaxDragPixels ||
            std::abs(dy) > kMaxDragPixels)
            return Error(fmt::format("drag needs numbers DX DY from -{0} to {0} pixels", kMaxDragPixels));
        engine::UiResult r = engine::UiInput::Drag(w[1], static_cast<float>(dx), static_cast<float>(dy));
        if (r.status != engine::UiResult::Status::Ok) return Error(r.message);
        return true;
    }

    // Yields a printable placeholder when no scene is active, so callers can compare and print
    // without a null check.
    std::string ActiveSceneName() const {
        engine::Scene* s = engine_.Scenes().Active();
        return s ? s->Name() : "(none)";
    }

    bool Expect(const std::vector<std::string>& w, const std::vector<std::string>& rest) {
        if (w.size() < 2) return Error("usage: expect scene|active|inactive|text|pref|log ...");
        const std::string& what = w[1];
        if (what == "scene") {
            if (!Arity(w, 3, "expect scene NAME")) return false;
            const std::string found = ActiveSceneName();
            return found == w[2] || Fail("scene " + w[2], "scene " + found);
        }
        if (what == "active" || what == "inactive") {
            if (!Arity(w, 3, "expect active|inactive PATH")) return false;
            engine::SceneObject* o = engine_.Find(w[2], true);
            // A missing object is an error for both forms; otherwise a mistyped path would satisfy
            // "expect inactive".
            if (!o) return Error("no object at " + w[2]);
            const bool want = what == "active";
            return o->ActiveInHierarchy() == want ||
                   Fail(w[2] + (want ? " active" : " inactive"), w[2] + (want ? " inactive" : " active"));
        }
        if (what == "text") {
            if (w.size() < 3) return Error("usage: expect text PATH TEXT");
            engine::SceneObject* o = engine_.Find(w[2], true);
            if (!o) return Error("no object at " + w[2]);
            // The path is word 2, so rest[2] is everything after it. With no text given, the label
            // is expected to be empty.
            const std::string expected = w.size() > 3 ? rest[2] : "";
            std::string found;
            // An object carrying both components is judged by its Text.
            if (auto* t = o->GetComponent<engine::Text>())
                found = t->text;
            else if (auto* m = o->GetComponent<engine::TextMesh>())
                found = m->text;
            else
                return Error(w[2] + " has no text");
            return found == expected || Fail("text \"" + expected + "\"", "text \"" + found + "\"");
        }
        if (what == "pref") return ExpectPref(w);
        if (what == "log") {
            if (w.size() < 3) return Error("usage: expect log TEXT");
            // Word 1 is "log", so rest[1] is the whole phrase, blanks included, without a need for
            // quotes.
            const std::string& text = rest[1];
            return log_.Contains(text) || Fail("a log line containing \"" + text + "\"", "no such line");
        }
        return Error("unknown expectation \"" + what + "\"");
    }

    // The stored entry's type decides how VALUE is read: as text for a string entry, otherwise as
    // a number. VALUE is a single word here, so text with blanks needs quotes.
    bool ExpectPref(const std::vector<std::string>& w) {
        if (!Arity(w, 5, "expect pref KEY OP VALUE")) return false;
        const std::string& key = w[2];
        const std::string& op = w[3];
        if (!IsOperator(op)) return Error("unknown operator \"" + op + "\"");
        const engine::PrefStore& store = engine_.Store();
        std::string foundText = "(missing)";
        std::optional<double> found;
        std::optional<std::string> foundString;
        // The store is scanned because the entry's type is needed, not just its value. At most one
        // of found and foundString is set for a key that occurs once; neither is set for a missing
        // key.
        for (const auto& entry : store.All()) {
            if (entry.key != key) continue;
            foundText = entry.value;
            if (entry.type == engine::PrefType::String)
                foundString = entry.value;
            else
                found = entry.type == engine::PrefType::Int ? store.GetInt(key) : store.GetFloat(key);
        }
        double want = 0;
        const std::string expected = key + " " + op + " " + w[4];
        if (foundString) {
            if (op != "==" && op != "!=") return Error(key + " holds text: only == and != apply");
            const bool equal = *foundString == w[4];
            // The expectation holds when the operator and the equality agree: for != with
            // different texts, both sides are false and the result is true.
            return (op == "==") == equal || Fail(expected, key + " = \"" + *foundString + "\"");
        }
        if (!ParseDouble(w[4], want)) return Error("VALUE must be a number for " + key);
        // A missing key reads as the store's plain default, 0.
        const double value = found.value_or(0.0);
        // With the key missing, == 0 passes and >= 1 fails; the failure message then shows
        // "(missing)" rather than the 0 that was compared.
        return Compare(value, op, want) || Fail(expected, key + " = " + foundText);
    }

    bool UntilCommand(const std::vector<std::string>& w) {
        if (w.size() != 4) return Error("usage: until scene NAME SECONDS | until active PATH SECONDS");
        double timeout = 0;
        if (!ParseDouble(w[3], timeout) || timeout < 0 || timeout > kMaxSeconds)
            return Error(fmt::format("until needs a timeout from 0 to {} seconds", kMaxSeconds));
        // The conditions capture the arguments by reference, which is enough because they are
        // called only before this method returns.
        std::function<bool()> done;
        std::string expected;
        if (w[1] == "scene") {
            done = [&] { return ActiveSceneName() == w[2]; };
            expected = "scene " + w[2];
        } else if (w[1] == "active") {
            done = [&] {
                engine::SceneObject* o = engine_.Find(w[2], true);
                // An object that does not exist yet counts as not active, so the wait can cover
                // something created later.
                return o && o->ActiveInHierarchy();
            };
            expected = w[2] + " active";
        } else {
            return Error("unknown condition \"" + w[1] + "\"");
        }
        // Rounds the timeout up to whole frames. Subtracting the tiny margin keeps rounding noise
        // from adding one: 0.5 s is 30 frames even if the division lands slightly above 30.
        const auto frames = static_cast<int64_t>(std::ceil(timeout / kFrame - 1e-9));
        // The condition is tested before the first step and again after the last, so 30 frames
        // mean up to 31 tests and 30 steps. A timeout of 0 tests once and steps nothing.
        for (int64_t i = 0; i <= frames; ++i) {
            if (done()) return true;
            if (i < frames) engine_.Step(kFrame);
        }
        // Separates an object that is absent when time runs out from one that exists but stayed
        // inactive.
        if (w[1] == "active" && !engine_.Find(w[2], true))
            return Fail(expected + " within " + w[3] + " s", "no object at " + w[2]);
        return Fail(expected + " within " + w[3] + " s",
                    w[1] == "scene" ? "scene " + ActiveSceneName() : w[2] + " inactive");
    }

    engine::Engine& engine_;
    const engine::LogCapture& log_;
    std::string name_;
    std::ostream& out_;
    int number_ = 0;
    std::string line_;
};

}  // namespace

ScriptOutcome RunScript(engine::Engine& engine, const engine::LogCapture& log, std::istream& in,
                        const std::string& scriptName, std::ostream& out) {
    Runner runner(engine, log, scriptName, out);
    ScriptOutcome outcome;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Left in place, the mark would become part of the first word, and neither a command nor a
        // comment sign would be recognised.
        if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
        if (!runner.RunLine(number, line)) {
            outcome.ok = false;
            return outcome;
        }
        ++outcome.linesRun;
    }
    return outcome;
}

}  // namespace soak
