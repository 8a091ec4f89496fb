#include "game/foundation/Typer.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"

namespace game {

namespace {

/// Real seconds between characters once started: any wait resumes next frame, so one character per frame.
constexpr float kOneCharacterPerFrame = 1e-7f;

/// Length in bytes of the UTF-8 sequence that starts at `lead` (1 for stray continuation bytes).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void Typer::OnStart() {
    UIText = GetComponent<engine::Text>();
    speed = kOneCharacterPerFrame;
    Type();
}

void Typer::Type() {
    if (!UIText) {
        engine::Log::Warning("Typer on {}: no Text to type into", Object().Path());
        return;
    }
    words = UIText->text;
    StartRoutine(WriteText(words));
}

engine::Routine Typer::WriteText(std::string text) {
    std::size_t end = 0;
    while (end < text.size()) {
        end = std::min(text.size(), end + SequenceLength(static_cast<unsigned char>(text[end])));
        if (!UIText) co_return;
        UIText->text = text.substr(0, end);
        co_await engine::WaitRealtime(speed);
    }
    if (nextBtn) nextBtn->SetActive(true);
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Stop();
}

REFLECT_COMPONENT(Typer, FIELDS(speed, nextBtn, words, iswhite), OPERATIONS(Type));

}  // namespace game
