/*
 * Forwards each static preference call unchanged to the store of the engine that is current at
 * that moment, keeping no state here.
 */
#include "engine/core/Prefs.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {
// Looked up anew on each call: once another engine becomes current, the next call reaches that
// engine's store, while a kept reference would stay with the old one.
PrefStore& S() {
    return Engine::Current().Store();
}
}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return S().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return S().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return S().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    S().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    S().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    S().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return S().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    S().DeleteKey(key);
}
void Prefs::DeleteAll() {
    S().DeleteAll();
}
void Prefs::Save() {
    S().Save();
}

}  // namespace engine
