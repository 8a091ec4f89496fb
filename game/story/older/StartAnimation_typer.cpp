/*
 * A routine saves the label's text, clears the label, then writes ever longer prefixes back into
 * it, waiting between steps. Cuts fall where a UTF-8 sequence ends, so no half character is shown.
 * OnStart must run before Type: it finds the label and replaces whatever `speed` was loaded.
 */
#include "game/story/older/StartAnimation_typer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

/// The length of the UTF-8 sequence that `lead` starts (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
    // The thresholds are tested from the top down, as a lead of 0xF0 would pass the lower ones
    // too; 0xC3 falls through to 2.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void StartAnimation_typer::OnStart() {
    UIText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    speed = kOneCharacterPerFrame;
}

void StartAnimation_typer::Type() {
    if (!UIText) {
        engine::Log::Warning("StartAnimation_typer on {}: no label to type", Object().Path());
        return;
    }
    StartRoutine(Retype());
}

engine::Routine StartAnimation_typer::Retype() {
    words = UIText->text;
    const std::string text = words;
    UIText->text.clear();
    size_t end = 0;
    while (end < text.size()) {
        // The clamp keeps a sequence cut off at the end of the text from pushing `end` past it.
        end = std::min(text.size(), end + SequenceLength(static_cast<unsigned char>(text[end])));
        // The label can disappear during a wait; the routine then ends without showing the button
        // or stopping the sound.
        if (!UIText) co_return;
        UIText->text = text.substr(0, end);
        co_await engine::WaitRealtime(speed);
    }
    if (nextBtn) nextBtn->SetActive(true);
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Stop();
}

REFLECT_COMPONENT(StartAnimation_typer, FIELDS(speed, nextBtn, UIText, words), OPERATIONS(Type));

}  // namespace game
