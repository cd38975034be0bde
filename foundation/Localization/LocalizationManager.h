// LocalizationManager: the keyed interface texts of the chosen language. Loads one language file
// per language (content/Localization/<code>.json), keeps the current and the fallback language's
// tables, stores the chosen code under "game.language" and tells listeners when it changes.
// A single instance that survives scene changes and wakes before every other component, so texts
// can be looked up in any component's Awake. Code reads texts through L (foundation/Localization/L.h).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/device/Device.h"

class LocalizationManager : public engine::Behaviour {
public:
    using Table = std::unordered_map<std::string, std::string>;

    // One entry of a language file on its way into a table.
    struct KV {
        std::string key;
        std::string value;
    };
    struct FlatJsonWrapper {
        std::vector<KV> items;
    };

    static constexpr const char* ResourceFolder = "Localization";
    static constexpr const char* PrefKey = "game.language";

    static engine::Ref<LocalizationManager> Instance;

    // Designer setting: the language used when the requested one cannot be loaded, and for keys the
    // current language lacks.
    std::string fallbackLanguageCode = "en";

    engine::Event<> OnLanguageChanged;

    void Awake() override;

    // "" for an empty or absent key; else the current language's text; else the fallback
    // language's; else the key itself.
    std::string Get(std::string_view key) const;
    void SetLanguage(std::string langCode, bool invokeEvent = true);
    void AutoDetectLanguage();
    const std::string& CurrentLanguageCode() const { return currentLanguageCode_; }

    static std::string SystemLanguageToCode(engine::SystemLanguage language);
    // Builds a new table from a language file; false when the file is missing or reading it fails
    // (`table` is then empty).
    static bool LoadLanguage(std::string_view langCode, Table& table);
    // Only codes shaped like a language tag ("tr", "en", "pt-BR") can name a language file.
    static bool IsLanguageCodeWellFormed(std::string_view langCode);
    // The members of a language file's text as a table (the lenient reader; never fails).
    static Table ParseLanguageText(std::string_view text);

private:
    std::string currentLanguageCode_;
    Table dict_;
    Table fallbackDict_;
};
