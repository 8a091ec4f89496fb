#pragma once
// UpdateLogInText: an on-screen log console for development builds.
//
// While enabled it listens to the engine's log. Each line, while `logging`: an info line is appended as its text and
// a line break; an error line, when `showError`, as "<color=red>" + text + "</color> " and a line break; warnings
// are not shown. When a line was appended and `showStack` is set, its stack trace follows as "<color=green>" +
// trace + "</color> " and a line break (the engine's log carries no traces, so the trace is empty). Then
// clearFromTop is called by name (a delayed call, next frame): it cuts the console to its last 15000 characters.
// Lines logged on other threads are queued and appended at the console's next update.
//
// Dragging the console moves `screenLoggerParent` by the drag's screen delta (and logs "On Drag").

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace game {

class UpdateLogInText final : public engine::Component, public engine::IDragHandler {
    SOAK_COMPONENT(UpdateLogInText)
public:
    /// Longest console text, characters (bytes); clearFromTop drops the oldest beyond it.
    static constexpr size_t kMaxConsoleChars = 15000;

    /// The label showing the console.
    engine::Ref<engine::Text> textBox;
    /// Moved by drags on the console.
    engine::Ref<engine::SceneObject> screenLoggerParent;
    /// Shown and hidden by toggleScreenLogger.
    engine::Ref<engine::ScrollRect> logArea;
    /// Its label reads "Hide" while the console shows and "Show" while it is hidden.
    engine::Ref<engine::Button> hideCanvasBtn;
    bool showError = false;
    bool showStack = false;
    bool showScreenLogger = true;
    /// Lines are appended only while set.
    bool logging = true;

    void OnDrag(engine::PointerEventData& eventData) override;

    /// Empties the console.
    void clearAllLog();
    /// Toggles `logging`; `txt` then reads "Resume" (just paused) or "Pause" (just resumed).
    void PauseAndResumeLog(engine::Text* txt);
    void toggleScreenLogger();
    void toggleErrorLog(bool show);
    void toggleStack(bool show);
    /// Keeps the last kMaxConsoleChars characters of the console.
    void clearFromTop();

    const std::string& ConsoleText() const { return console_; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct PendingLine {
        engine::LogLevel level;
        std::string text;
    };
    /// Log sink; runs on any thread with the log's lock held, so it must not log.
    void Receive(engine::LogLevel level, std::string_view text);
    void Append(engine::LogLevel level, std::string_view text, std::string_view trace);
    void ShowConsole();
    void Unsubscribe();

    std::string console_;
    int sinkId_ = 0;
    std::thread::id mainThread_;
    std::mutex pendingMutex_;
    std::vector<PendingLine> pending_;
};

}  // namespace game
