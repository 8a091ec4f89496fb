/*
 * Offers two operations that each take a string from the event wired to them: one writes it to the
 * log, the other replaces the loaded scenes with the one it names.
 */
#include "game/foundation/DummyTester.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace game {

void DummyTester::PrintMessage(const std::string& message) {
    engine::Log::Info("DummyTester Message: " + message);
}

void DummyTester::LoadScene(const std::string& sceneName) {
    engine::Scenes::Load(sceneName, engine::LoadSceneMode::Single);
}

REFLECT_COMPONENT(DummyTester, OPERATIONS(PrintMessage, LoadScene));

}  // namespace game
