/*
 * Loads the table of quality levels when the engine starts and answers what the level in effect
 * allows. LoadTable falls back to the built-in levels when the content file is missing or
 * unusable, so the service starts with a table either way. The constructor publishes the object
 * through g_quality, and the static calls of QualitySettings go through that pointer. Levels are
 * known by their position in the table; the applied render scale is kept apart from the current
 * level so that it can lag behind.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Content.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/render/RenderView.h"

namespace engine {
namespace {

constexpr const char* kFile = "Settings/Quality.json";
constexpr float kMinRenderScale = 0.25f;

QualitySettings* g_quality = nullptr;

QualityTable LoadTable() {
    const std::optional<std::string> text = Content::ReadText(kFile);
    if (!text) {
        Log::Warning(std::string("[Quality] no ") + kFile + "; using the built-in levels");
        return QualityTable::BuiltIn();
    }
    std::string error;
    if (std::optional<QualityTable> table = QualityTable::Parse(*text, error)) return *table;
    Log::Error(std::string("[Quality] ") + kFile + ": " + error + "; using the built-in levels");
    return QualityTable::BuiltIn();
}

// Before the render system (1000), which reads the level each frame.
ENGINE_SYSTEM(QualitySettings, 990,
              [](const EngineOptions&) { return std::make_unique<QualitySettings>(LoadTable()); });

}  // namespace

QualityTable QualityTable::BuiltIn() {
    // Starts at index 2, "High", so a missing file costs no picture quality.
    QualityTable t;
    t.levels = {{"Low", 0.5f, 2, false}, {"Medium", 0.75f, 4, true}, {"High", 1.0f, kMaxObjectLights, true}};
    t.defaultLevel = 2;
    return t;
}

std::optional<QualityTable> QualityTable::Parse(std::string_view json, std::string& error) {
    std::optional<nlohmann::json> parsed = JsonText::Parse(json, "not valid JSON", error);
    if (!parsed) return std::nullopt;
    const nlohmann::json& j = *parsed;
    // For anything but an object `levels` is the end iterator, and the order of the tests below
    // keeps it from being dereferenced.
    const auto levels = j.is_object() ? j.find("levels") : j.end();
    if (!j.is_object() || levels == j.end() || !levels->is_array() || levels->empty()) {
        error = "no \"levels\" list";
        return std::nullopt;
    }
    QualityTable table;
    for (const nlohmann::json& entry : *levels) {
        // A nameless entry is dropped, which moves the later levels down one index: if the second
        // of three has no name, the third becomes level 1.
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get_ref<const std::string&>().empty()) {
            Log::Warning(std::string("[Quality] ") + kFile + ": a level without a name was left out");
            continue;
        }
        QualityLevel level;
        level.name = entry["name"].get<std::string>();
        auto warn = [&](const char* field) {
            Log::Warning(std::string("[Quality] ") + kFile + ": level '" + level.name + "': bad '" + field +
                         "'; kept the default");
        };
        if (auto it = entry.find("renderScale"); it != entry.end()) {
            if (const std::optional<float> v = JsonText::FiniteFloat(*it)) {
                // Out-of-range numbers are clamped without a warning: 0.1 becomes 0.25 and 2
                // becomes 1. Only a value that is no finite number keeps the default.
                level.renderScale = std::clamp(*v, kMinRenderScale, 1.0f);
            } else {
                warn("renderScale");
            }
        }
        if (auto it = entry.find("maxObjectLights"); it != entry.end()) {
            // The 32-bit range makes the cast to int lossless; the clamp then brings a negative
            // count to 0 and a large one to kMaxObjectLights.
            if (const std::optional<int64_t> v = JsonText::IntegerIn(*it, INT32_MIN, INT32_MAX)) {
                level.maxObjectLights = std::clamp(static_cast<int>(*v), 0, kMaxObjectLights);
            } else {
                warn("maxObjectLights");
            }
        }
        if (auto it = entry.find("fog"); it != entry.end()) {
            if (it->is_boolean()) {
                level.fog = it->get<bool>();
            } else {
                warn("fog");
            }
        }
        table.levels.push_back(std::move(level));
    }
    if (table.levels.empty()) {
        error = "no level has a name";
        return std::nullopt;
    }
    // `default` is checked against the levels that were kept, not the entries in the file. With
    // three kept, 0 to 2 are accepted; a missing or bad value selects the last.
    const int last = static_cast<int>(table.levels.size()) - 1;
    table.defaultLevel = last;
    if (auto it = j.find("default"); it != j.end()) {
        if (const std::optional<int64_t> v = JsonText::IntegerIn(*it, 0, last)) {
            table.defaultLevel = static_cast<int>(*v);
        } else {
            Log::Warning(std::string("[Quality] ") + kFile + ": bad 'default' " + JsonText::Brief(*it) +
                         "; starting at the last level");
        }
    }
    return table;
}

QualitySettings::QualitySettings(QualityTable table) : table_(std::move(table)) {
    // The getters index the table without checking, so it must not be empty and current_ must lie
    // inside it. A table built by hand may break either rule, so both are enforced here.
    if (table_.levels.empty()) table_ = QualityTable::BuiltIn();
    current_ = std::clamp(table_.defaultLevel, 0, static_cast<int>(table_.levels.size()) - 1);
    renderScale_ = table_.levels[static_cast<size_t>(current_)].renderScale;
    g_quality = this;
}

QualitySettings::~QualitySettings() {
    // Clears the pointer only if it is still this object's, so destroying an older instance does
    // not unhook a newer one.
    if (g_quality == this) g_quality = nullptr;
}

QualitySettings* QualitySettings::Instance() {
    return g_quality;
}

int QualitySettings::GetQualityLevel() {
    return g_quality ? g_quality->current_ : 0;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    QualitySettings* q = g_quality;
    if (!q) return;
    const int last = static_cast<int>(q->table_.levels.size()) - 1;
    const int clamped = std::clamp(index, 0, last);
    if (clamped != index)
        Log::Warning("[Quality] no level " + std::to_string(index) + "; using level " +
                     std::to_string(clamped));
    q->current_ = clamped;
    // Going from High to Low of the built-in levels with false gives 2 lights and no fog at once,
    // but the scale stays 1.0. A later call with true applies the scale of the level it selects,
    // even if that is the current one.
    if (applyExpensiveChanges) q->renderScale_ = q->table_.levels[static_cast<size_t>(clamped)].renderScale;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    if (!g_quality) return out;
    for (const QualityLevel& l : g_quality->table_.levels)
        out.push_back(l.name);
    return out;
}

int QualitySettings::levelCount() {
    return g_quality ? static_cast<int>(g_quality->table_.levels.size()) : 0;
}

float QualitySettings::renderScale() {
    return g_quality ? g_quality->renderScale_ : 1.0f;
}

int QualitySettings::maxObjectLights() {
    // Without a service nothing is held back: the full light count here, fog allowed and a scale
    // of 1 in its neighbours.
    return g_quality ? g_quality->table_.levels[static_cast<size_t>(g_quality->current_)].maxObjectLights
                     : kMaxObjectLights;
}

bool QualitySettings::fogAllowed() {
    return !g_quality || g_quality->table_.levels[static_cast<size_t>(g_quality->current_)].fog;
}

}  // namespace engine
