/*
 * Loads a string table into a map, keeps the chosen file name in the preferences and has the
 * labels refresh themselves. Waking loads the stored table. An unusable table falls back to the
 * English one and, if that fails too, to showing keys as text, which changes what
 * GetLocalizedValue returns for an unknown key.
 */
#include "game/foundation/LocalizationManager.h"

#include <optional>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/LocalizationData.h"
#include "game/foundation/LocalizedText.h"
#include "game/foundation/PrefKeys.h"

namespace game {

void LocalizationManager::OnWake() {
    if (!Instance) {
        Instance = SelfRef<LocalizationManager>();
    } else if (Instance.Get() != this) {
        engine::Destroy(Object());
        engine::Log::Info("Instance Destroyed");
    }
    LoadLocalizedText(keys::Get(keys::LocalizedFileName));
}

bool LocalizationManager::ReadTable(std::string_view fileName) {
    const std::optional<std::string> text = GetEngine().Assets().LoadText(fileName);
    if (!text) return false;  // the registry logged the missing resource
    std::string error;
    std::optional<LocalizationData> data = LocalizationData::Parse(*text, fileName, &error);
    if (!data) {
        engine::Log::Error("String table \"{}\" cannot be read: {}", fileName, error);
        return false;
    }
    for (LocalizationItem& item : data->items) {
        if (localizedText.contains(item.key)) {
            engine::Log::Warning("String table \"{}\": duplicate key \"{}\"; keeping its first text", fileName,
                                 item.key);
            continue;
        }
        localizedText.emplace(std::move(item.key), std::move(item.value));
    }
    return true;
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    // ReadTable adds to the map and keeps the first text of a key, so entries left from an earlier
    // language would win over the new ones.
    localizedText.clear();
    keysAsText_ = false;
    if (!ReadTable(fileName)) {
        localizedText.clear();
        const bool english = fileName == kEnglishTable;
        if (!english) engine::Log::Warning("String table \"{}\" is unusable; showing the English texts", fileName);
        // English is not tried a second time when it was the table that failed.
        if (english || !ReadTable(kEnglishTable)) {
            localizedText.clear();
            keysAsText_ = true;
            engine::Log::Error("No string table could be read; labels show their keys");
        }
    }
    // The requested name is stored even when the English texts stand in, so the next wake tries
    // that table again.
    keys::Set(keys::LocalizedFileName, fileName);
    isReady = true;
    for (LocalizedText* label : GetEngine().FindObjectsOfType<LocalizedText>(true)) label->updateLocalizedText();
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
    auto it = localizedText.find(key);
    if (it == localizedText.end()) return keysAsText_ ? std::string(key) : missingTextString;
    // Only this copy is changed, so the table keeps its marks: "Hello~World" comes back as two
    // lines.
    std::string value = it->second;
    for (char& c : value)
        if (c == '~') c = '\n';
    return value;
}

REFLECT_COMPONENT(LocalizationManager, OPERATIONS(LoadLocalizedText));

}  // namespace game
