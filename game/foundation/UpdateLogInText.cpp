/*
 * Mirrors log lines into an on-screen text box while enabled. A sink receives each line: those
 * from the main thread are appended at once, others wait in a mutex-guarded queue that OnUpdate
 * drains, so the console string and UI are touched only on the main thread. Each append also
 * schedules a trim of the oldest text.
 */
#include "game/foundation/UpdateLogInText.h"

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"

namespace game {

void UpdateLogInText::OnEnable() {
    // Set before the sink is added, because Receive compares against it from the first line on.
    mainThread_ = std::this_thread::get_id();
    // A nonzero id means already subscribed, so a line is never delivered twice.
    if (sinkId_ == 0)
        sinkId_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) { Receive(level, text); });
    ShowConsole();
}

void UpdateLogInText::OnDisable() {
    Unsubscribe();
}

void UpdateLogInText::OnDestroy() {
    Unsubscribe();
}

void UpdateLogInText::Unsubscribe() {
    // Disabling and destroying both come here; the zero id makes the second call do nothing.
    if (sinkId_ == 0) return;
    engine::Log::RemoveSink(sinkId_);  // waits for a line being delivered on another thread
    sinkId_ = 0;
}

void UpdateLogInText::Receive(engine::LogLevel level, std::string_view text) {
    if (std::this_thread::get_id() == mainThread_) {
        Append(level, text, {});
        return;
    }
    // Queued lines show at the next update, so they can appear after main-thread lines that were
    // logged later. The text is copied because the view may not outlive the call.
    std::lock_guard lock(pendingMutex_);
    pending_.push_back({level, std::string(text)});
}

void UpdateLogInText::OnUpdate() {
    std::vector<PendingLine> lines;
    {
        std::lock_guard lock(pendingMutex_);
        // Swapping keeps the lock short: other threads can queue new lines while these are being
        // appended.
        lines.swap(pending_);
    }
    for (const PendingLine& line : lines) Append(line.level, line.text, {});
}

void UpdateLogInText::Append(engine::LogLevel level, std::string_view text, std::string_view trace) {
    // Lines that arrive while paused are dropped, not kept for the resume.
    if (!logging) return;
    bool appended = false;
    // Only Info, and Error when `showError` is set, add text; other levels leave the console as it
    // was.
    if (level == engine::LogLevel::Info) {
        console_.append(text).append("\n");
        appended = true;
    } else if (level == engine::LogLevel::Error && showError) {
        console_.append("<color=red>").append(text).append("</color> \n");
        appended = true;
    }
    if (appended && showStack) console_.append("<color=green>").append(trace).append("</color> \n");
    ShowConsole();
    // One pending cut serves every line of the frame.
    if (!IsInvoking(&UpdateLogInText::clearFromTop)) Invoke(&UpdateLogInText::clearFromTop, 0.0f);
}

void UpdateLogInText::clearFromTop() {
    // Drops the oldest bytes: a console 40 over the limit loses its first 40. The size test also
    // keeps the unsigned subtraction from wrapping.
    if (console_.size() > kMaxConsoleChars) console_.erase(0, console_.size() - kMaxConsoleChars);
    ShowConsole();
}

void UpdateLogInText::ShowConsole() {
    if (engine::Text* box = textBox.Get()) box->text = console_;
}

void UpdateLogInText::OnDrag(engine::PointerEventData& eventData) {
    if (engine::SceneObject* parent = screenLoggerParent.Get()) {
        engine::Transform& t = parent->GetTransform();
        // The drag moves x and y only; z stays as it was.
        t.SetPosition(t.Position() + engine::Vec3(eventData.delta, 0.0f));
    }
    engine::Log::Info("On Drag");
}

void UpdateLogInText::clearAllLog() {
    console_.clear();
    ShowConsole();
}

void UpdateLogInText::PauseAndResumeLog(engine::Text* txt) {
    // The caption names what the next press will do, so it reads "Resume" while paused.
    logging = !logging;
    if (txt) txt->text = logging ? "Pause" : "Resume";
}

void UpdateLogInText::toggleScreenLogger() {
    showScreenLogger = !showScreenLogger;
    // Hiding the area does not stop collection, so lines logged meanwhile are there when it is
    // shown again.
    if (engine::ScrollRect* area = logArea.Get()) area->Object().SetActive(showScreenLogger);
    if (engine::Button* button = hideCanvasBtn.Get())
        if (engine::Text* label = button->Object().GetComponentInChildren<engine::Text>(true))
            label->text = showScreenLogger ? "Hide" : "Show";
}

void UpdateLogInText::toggleErrorLog(bool show) {
    // Affects later lines only; errors already in the console stay.
    showError = show;
}

void UpdateLogInText::toggleStack(bool show) {
    showStack = show;
}

REFLECT_COMPONENT(UpdateLogInText,
                  FIELDS(textBox, screenLoggerParent, logArea, hideCanvasBtn, showError, showStack, showScreenLogger,
                         logging),
                  OPERATIONS(clearAllLog, PauseAndResumeLog, toggleScreenLogger, toggleErrorLog, toggleStack,
                             clearFromTop));

}  // namespace game
