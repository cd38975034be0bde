/*
 * Holds the texts of the current language and of the fallback language, and answers lookups from
 * them. Awake picks the stored language or detects one, and both ways end in SetLanguage, the one
 * place that replaces the tables, stores the code and raises the event. LoadLanguage fills a table
 * from a text resource after checking the code's shape. One instance survives scene changes, and
 * other classes reach it through Instance.
 */
#include "foundation/Localization/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "foundation/Localization/MiniJson.h"

using namespace engine;

Ref<LocalizationManager> LocalizationManager::Instance;

ENGINE_COMPONENT(LocalizationManager) {
    type.Order(-1000);
    type.Field("fallbackLanguageCode", &LocalizationManager::fallbackLanguageCode);
}

namespace {
// Room reserved up front to save rehashing while a file loads; a larger file still fits.
constexpr size_t kTableCapacity = 256;
}

void LocalizationManager::Awake() {
    // The first instance stays; a later one destroys its whole object before it touches the tables
    // or the stored language.
    if (LocalizationManager* other = Instance.Get(); other && other != this) {
        Destroy(&gameObject());
        return;
    }
    Instance = this;
    DontDestroyOnLoad(&gameObject());
    const std::string stored = Prefs::GetString(PrefKey, "");
    if (stored.empty()) {
        AutoDetectLanguage();
    } else {
        // SetLanguage stores the code it ended up with. If "xx" is stored but has no file, it
        // writes the fallback code, and the lines below put "xx" back.
        SetLanguage(stored, false);
        // A stored language that cannot be read is shown as the fallback, but the player's choice
        // stays stored as it was (a later version may bring that language back).
        if (currentLanguageCode_ != stored) {
            Prefs::SetString(PrefKey, stored);
            Prefs::Save();
        }
    }
}

// The current language is asked first, then the fallback, and last the key itself is returned, so
// an untranslated text shows up as its key. An entry with an empty text counts as found and does
// not fall through.
std::string LocalizationManager::Get(std::string_view key) const {
    if (key.empty()) return {};
    const std::string k(key);
    if (auto it = dict_.find(k); it != dict_.end()) return it->second;
    if (auto it = fallbackDict_.find(k); it != fallbackDict_.end()) return it->second;
    return k;
}

// The language is built in local tables first and stored under the code really used, which is the
// fallback when the wanted one fails to load. If the fallback fails as well, both tables are empty
// and each lookup returns its key.
void LocalizationManager::SetLanguage(std::string langCode, bool invokeEvent) {
    Table table;
    if (!LoadLanguage(langCode, table)) {
        Log::Warning("[Localization] '" + langCode + "' bulunamadı, fallback '" + fallbackLanguageCode +
                     "' kullanılacak.");
        langCode = fallbackLanguageCode;
        LoadLanguage(langCode, table);
    }
    Table fallback;
    if (!LoadLanguage(fallbackLanguageCode, fallback)) fallback = Table();
    // Both tables are replaced whole, so a lookup never sees half a language.
    dict_ = std::move(table);
    fallbackDict_ = std::move(fallback);
    currentLanguageCode_ = langCode;
    Prefs::SetString(PrefKey, currentLanguageCode_);
    Prefs::Save();
    // Raised last, because listeners read the current code and the texts from inside the event.
    if (invokeEvent) OnLanguageChanged.Raise();
}

// The result is stored by SetLanguage, so the next start takes the stored code and does not detect
// again.
void LocalizationManager::AutoDetectLanguage() {
    std::string code = SystemLanguageToCode(Device::systemLanguage());
    if (code.empty()) code = fallbackLanguageCode;
    SetLanguage(code, false);
}

// A system language with no case here gives an empty code, which AutoDetectLanguage replaces with
// the fallback.
std::string LocalizationManager::SystemLanguageToCode(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
            return "en";
        case SystemLanguage::German:
            return "de";
        case SystemLanguage::Indonesian:
            return "id";
        case SystemLanguage::Italian:
            return "it";
        case SystemLanguage::Japanese:
            return "ja";
        case SystemLanguage::Portuguese:
            return "pt";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::Spanish:
            return "es";
        case SystemLanguage::Turkish:
            return "tr";
        case SystemLanguage::Hindi:
            return "hi";
        default:
            return {};
    }
}

// "pt-BR" passes: two letters, a separator, then two more characters. "EN" fails because no
// lower-case letter leads it, and "en-" because nothing follows the separator. Slashes and dots
// are refused at every position, so a code cannot name another folder.
bool LocalizationManager::IsLanguageCodeWellFormed(std::string_view code) {
    // Two or three lower-case letters, optionally "-" or "_" and two to four letters or digits.
    size_t i = 0;
    while (i < code.size() && code[i] >= 'a' && code[i] <= 'z')
        ++i;
    if (i < 2 || i > 3) return false;
    if (i == code.size()) return true;
    if (code[i] != '-' && code[i] != '_') return false;
    const std::string_view rest = code.substr(i + 1);
    if (rest.size() < 2 || rest.size() > 4) return false;
    for (char c : rest) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

// A root that is not an object gives an empty table. When a key appears twice, the later value
// wins.
LocalizationManager::Table LocalizationManager::ParseLanguageText(std::string_view text) {
    Table table;
    table.reserve(kTableCapacity);
    const MiniJson::Value root = MiniJson::Parse(text);
    if (root.kind != MiniJson::Value::Kind::Object) return table;
    for (const MiniJson::Member& m : root.object)
        table[m.key] = MiniJson::ToText(m.value);
    return table;
}

// The table is emptied on entry, so after a failure it holds nothing from an earlier load, and
// SetLanguage can reuse it for the fallback.
bool LocalizationManager::LoadLanguage(std::string_view langCode, Table& table) {
    table = Table();
    table.reserve(kTableCapacity);
    // The code becomes a resource path, so only a code shaped like a language tag may; anything
    // else counts as a missing file.
    if (!IsLanguageCodeWellFormed(langCode)) return false;
    std::optional<std::string> text =
        Resources::LoadText(std::string(ResourceFolder) + "/" + std::string(langCode));
    if (!text) return false;
    const Table parsed = ParseLanguageText(*text);
    // The JSON library throws on text it cannot write, such as invalid UTF-8. That is logged and
    // counts as a failed load, so SetLanguage goes on to the fallback.
    try {
        // Through the plain-record form the files are also written in, so both read alike.
        nlohmann::json wrapper = {{"items", nlohmann::json::array()}};
        for (const auto& [key, value] : parsed)
            wrapper["items"].push_back({{"key", key}, {"value", value}});
        const nlohmann::json back = nlohmann::json::parse(wrapper.dump());
        FlatJsonWrapper records;
        for (const auto& item : back.at("items"))
            records.items.push_back({item.at("key").get<std::string>(), item.at("value").get<std::string>()});
        for (KV& kv : records.items)
            table[std::move(kv.key)] = std::move(kv.value);
    } catch (const std::exception& e) {
        Log::Error(std::string("[Localization] JSON parse hatası: ") + e.what());
        // Records may already have been moved in when the exception came, so the partial table is
        // discarded.
        table = Table();
        return false;
    }
    return true;
}
