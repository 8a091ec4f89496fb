#pragma once
// LocalizationManager: the scene's string table. Texts are looked up by key; each "~" of a stored text is turned into
// a line break when it is looked up (the table keeps the "~"). Tables are the text resources named by
// StringTable ids ("localizedText_en", "localizedText_chinese_simplified", "localizedText_vietnamese").
//
// Loading a table (LoadLocalizedText): the table is replaced; a key that appears twice keeps its first text, with
// a warning naming the key, and the load goes on. A table that is missing or broken is logged and the English table
// is loaded in its place; when no table can be read at all, every lookup answers with its key. Either way the load
// finishes: the file name asked for is stored under "LocalizedFileName" (not flushed), the manager is ready, and
// every LocalizedText in memory, inactive ones included, shows its text again.
//
// Singleton: when it wakes it becomes `Instance` unless another live manager holds it, in which case it destroys
// its own object and logs "Instance Destroyed"; in every case it then loads the table named by "LocalizedFileName".
// It does not survive scene loads: each scene that shows texts holds one, and the first of a new scene takes over.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class LocalizationManager final : public engine::Component {
    SOAK_COMPONENT(LocalizationManager)
public:
    static inline engine::Ref<LocalizationManager> Instance;

    /// The English table: the fallback of a table that cannot be read.
    static constexpr std::string_view kEnglishTable = "localizedText_en";

    /// The texts of the loaded table by key, as stored (with their "~").
    std::map<std::string, std::string, std::less<>> localizedText;
    /// False until the first load has finished.
    bool isReady = false;
    /// What a key missing from the table shows.
    std::string missingTextString = "Localized text not found";

    /// Loads the named table (see the top of this file) and refreshes every label.
    void LoadLocalizedText(const std::string& fileName);
    /// The text of `key`, each "~" a line break; "Localized text not found" when the table lacks the key.
    std::string GetLocalizedValue(std::string_view key) const;
    bool GetIsReady() const { return isReady; }

protected:
    void OnWake() override;

private:
    /// Reads one table into `localizedText`; false (logged) when it is missing or broken.
    bool ReadTable(std::string_view fileName);
    /// No table could be read: lookups answer with their key.
    bool keysAsText_ = false;
};

}  // namespace game
