/*
 * Tests how the localization service chooses a language, loads its table and answers lookups, both
 * directly and through the L shortcuts. At startup a stored code comes first and the device's
 * language second, with the fallback used when the chosen one cannot be loaded. A lookup then
 * tries the current table, the fallback table and finally returns the key itself. The language
 * lives in the preferences and the device override is global, so tests set both before starting
 * the service. The qa to qd files are small tables for lenient reading and formatting.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Prefs.h"
#include "foundation/Localization/L.h"
#include "foundation/Localization/LocalizationManager.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace engine;

class Localization : public testsupport::EngineTest {
protected:
    void TearDown() override {
        // Cleared after each test, because a device language left in place could decide the
        // startup language of the next one.
        Device::OverrideSystemLanguage(std::nullopt);
        EngineTest::TearDown();
    }
    LocalizationManager* Start(std::string fallback = "en") {
        GameObject* go = GameObject::Create("Localization");
        go->SetActive(false);
        auto* m = go->AddComponent<LocalizationManager>();
        // Set while the object is inactive, because the service loads its fallback when it wakes.
        m->fallbackLanguageCode = std::move(fallback);
        go->SetActive(true);
        return m;
    }
};

TEST_F(Localization, WithoutAServiceEveryLookupReturnsItsKey) {
    EXPECT_EQ(L::Tr("water.drained"), "water.drained");
    // The argument is dropped: with no text to format, the bare key comes back.
    EXPECT_EQ(L::F("day.counter", 3), "day.counter");
    EXPECT_EQ(L::TrOr("", "water.drained"), "water.drained");
}

TEST_F(Localization, FirstLaunchOnAFrenchDeviceUsesAndStoresTheFallback) {
    // Set before Start, because detection runs at startup when nothing is stored.
    Device::OverrideSystemLanguage(SystemLanguage::French);
    LocalizationManager* m = Start();
    EXPECT_EQ(m->CurrentLanguageCode(), "en");
    EXPECT_EQ(Prefs::GetString("game.language"), "en");
    EXPECT_EQ(L::Tr("water.drained"), "The water has drained.");
}

TEST_F(Localization, TurkishDeviceDetectsTurkishWithoutRaisingTheEvent) {
    Device::OverrideSystemLanguage(SystemLanguage::Turkish);
    LocalizationManager* m = Start();
    int raised = 0;
    Subscription s = m->OnLanguageChanged.Subscribe([&] { ++raised; });
    // Startup has already detected Turkish before anyone could subscribe, so detection is run
    // again with a listener in place.
    m->AutoDetectLanguage();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(m->CurrentLanguageCode(), "tr");
    EXPECT_EQ(L::F("day.counter.max", 2, 5), "Gün 2/5");
}

TEST_F(Localization, StoredLanguageWinsOverDetection) {
    Prefs::SetString("game.language", "tr");
    // Differs from the stored code, so the result shows which of the two was used.
    Device::OverrideSystemLanguage(SystemLanguage::English);
    EXPECT_EQ(Start()->CurrentLanguageCode(), "tr");
}

// Repaired: a stored language whose file cannot be read was overwritten with the fallback.
TEST_F(Localization, UnreadableStoredLanguageShowsTheFallbackButStaysStored) {
    Prefs::SetString("game.language", "xx-YY");
    // Opened before Start, because the warning comes during startup.
    LogCapture log;
    LocalizationManager* m = Start();
    EXPECT_EQ(m->CurrentLanguageCode(), "en");
    EXPECT_EQ(L::Tr("water.drained"), "The water has drained.");
    // At startup the player's stored choice survives a failed load. An explicit SetLanguage that
    // fails stores the fallback instead, as the next test shows.
    EXPECT_EQ(Prefs::GetString("game.language"), "xx-YY");
    EXPECT_TRUE(log.Contains("[Localization] 'xx-YY' bulunamadı, fallback 'en' kullanılacak."));
}

TEST_F(Localization, MissingLanguageWarnsAndFallsBackAndStoresTheFallback) {
    LocalizationManager* m = Start();
    // Log and journal open after Start, so they hold only what SetLanguage causes.
    LogCapture log;
    PrefsJournal journal;
    int raised = 0;
    Subscription s = m->OnLanguageChanged.Subscribe([&] { ++raised; });
    m->SetLanguage("fr");
    EXPECT_TRUE(log.Contains("[Localization] 'fr' bulunamadı, fallback 'en' kullanılacak."));
    EXPECT_EQ(m->CurrentLanguageCode(), "en");
    EXPECT_EQ(Prefs::GetString("game.language"), "en");
    EXPECT_EQ(journal.SaveCount(), 1);
    // Two languages are involved, the missing one and the fallback, but listeners hear of one
    // change.
    EXPECT_EQ(raised, 1);
}

TEST_F(Localization, CodesThatAreNotLanguageTagsNeverReachTheFileSystem) {
    LocalizationManager* m = Start();
    // The list covers path steps, an absolute path, an empty code, capitals, codes too short or
    // too long, and a region part that is empty or five letters long.
    for (const char* code :
         {"../en", "en/../tr", "/etc/passwd", "", "EN", "e", "toolong", "tr-", "tr-ABCDE"}) {
        // A new capture for each code, so a warning from an earlier code cannot satisfy the check.
        LogCapture log;
        m->SetLanguage(code);
        EXPECT_EQ(m->CurrentLanguageCode(), "en") << code;
        EXPECT_TRUE(log.ContainsFragment("bulunamadı")) << code;
    }
    LocalizationManager::Table table;
    EXPECT_TRUE(LocalizationManager::LoadLanguage("tr", table));
    EXPECT_FALSE(LocalizationManager::LoadLanguage("..", table));
    // The table held Turkish texts from the load above, so a failed load must clear it rather than
    // leave the old entries.
    EXPECT_TRUE(table.empty());
}

TEST_F(Localization, LookupsFallBackPerKeyAndEndAtTheKey) {
    // With qa as fallback and tr as current, a key can be found in tr, only in qa, or in neither;
    // the lookups below cover the three.
    LocalizationManager* m = Start("qa");
    m->SetLanguage("tr");
    EXPECT_EQ(m->Get(""), "");
    EXPECT_EQ(L::Tr("water.drained"), "Su boşaltıldı.");
    EXPECT_EQ(L::Tr("only.here"), "burada") << "a key only the fallback has shows the fallback text";
    EXPECT_EQ(L::Tr("no.such.key"), "no.such.key");
}

// A null text means that the key must be absent from the loaded table.
struct FileCase {
    const char* code;
    const char* key;
    const char* text;
};

class LanguageFileTable : public Localization, public ::testing::WithParamInterface<FileCase> {};

TEST_P(LanguageFileTable, ReadsLeniently) {
    const FileCase& c = GetParam();
    LocalizationManager::Table table;
    // Loading succeeds even for the file without entries: being lenient means an empty table
    // there, not a failure.
    ASSERT_TRUE(LocalizationManager::LoadLanguage(c.code, table));
    auto it = table.find(c.key);
    if (c.text == nullptr) {
        EXPECT_EQ(it, table.end());
    } else {
        ASSERT_NE(it, table.end()) << c.key;
        EXPECT_EQ(it->second, c.text);
    }
}

// In qa a repeated key keeps its later value. Values that are not strings become text: a true
// becomes True, a null becomes empty and a number becomes its digits.
INSTANTIATE_TEST_SUITE_P(
    Files, LanguageFileTable,
    ::testing::Values(FileCase{"qa", "dup", "second"}, FileCase{"qa", "flag", "True"},
                      FileCase{"qa", "nothing", ""}, FileCase{"qa", "num", "3"},
                      // A file that ends inside its first string keeps what was read.
                      FileCase{"qb", "k", "abc"},
                      // A byte-order mark is dropped and invalid UTF-8 becomes U+FFFD.
                      FileCase{"qc", "bom", "ok"}, FileCase{"qc", "bad", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                      // A file whose top level is not an object has no entries.
                      FileCase{"qd", "0", nullptr}),
    testsupport::IndexedName([](const FileCase& c) { return std::string(c.code) + " " + c.key; }));

TEST_F(Localization, FormatsThroughTheCompositeFormatterAndLeavesBadItemsLiteral) {
    Start("qa")->SetLanguage("qa");
    // 2.25 lies exactly between 2.2 and 2.3 at one decimal, and the formatter rounds it away from
    // zero to 2.3.
    EXPECT_EQ(L::F("fmt", 3, 2.25, "x"), "3 kapı, 2.3 m, x");
    EXPECT_EQ(L::F("fmt", 3), "3 kapı, {1:0.0} m, {2}") << "missing arguments stay as written";
    // Inserted arguments are not scanned again, so an argument that itself reads {0} stays as it
    // is.
    EXPECT_EQ(L::F("fmt", "%s%n", 1.0f, "{0}"), "%s%n kapı, 1.0 m, {0}")
        << "arguments are never format strings";
}

TEST_F(Localization, TrOrTakesLiteralTextsHashKeysAndFallbackKeys) {
    Start()->SetLanguage("tr");
    // An empty text uses the second argument as the key. A leading # makes the rest of the text
    // the key, and other text is shown as written.
    EXPECT_EQ(L::TrOr("", "water.drained"), "Su boşaltıldı.");
    EXPECT_EQ(L::TrOr("#water.drained", "gears.progress"), "Su boşaltıldı.");
    EXPECT_EQ(L::TrOr("Kapı açıldı.", "water.drained"), "Kapı açıldı.");
}

TEST_F(Localization, ASecondServiceDestroysItsOwnObject) {
    LocalizationManager* first = Start();
    LocalizationManager* second = Start();
    // A Ref is held because the object is about to be destroyed; a plain pointer could not tell
    // that it is gone.
    Ref<GameObject> secondObject = &second->gameObject();
    // The second object is gone only after the step, so the checks wait for it.
    Step();
    EXPECT_EQ(LocalizationManager::Instance.Get(), first);
    EXPECT_FALSE(secondObject);
}

TEST_F(Localization, ShippedFilesHoldTheSameKeys) {
    LocalizationManager::Table tr, en;
    ASSERT_TRUE(LocalizationManager::LoadLanguage("tr", tr));
    ASSERT_TRUE(LocalizationManager::LoadLanguage("en", en));
    for (const auto& [key, text] : tr)
        EXPECT_TRUE(en.count(key)) << key << " is missing in en";
    // Both directions are needed, since the first loop cannot see a key that only en has.
    for (const auto& [key, text] : en)
        EXPECT_TRUE(tr.count(key)) << key << " is missing in tr";
    // The loops above would accept a key missing from both files; this fixed list catches that.
    // Checking tr is enough once the key sets agree.
    for (const char* key : {"valve.all.required", "gears.progress", "valve.handle.missing",
                            "unlock.tool.required", "generator.turnon.required", "codelock.locked.info",
                            "gears.wrong.layout", "water.drained", "barricade.tool.required",
                            "valve.handle.attach.fail", "day.counter", "day.counter.max", "day.popup"})
        EXPECT_TRUE(tr.count(key)) << key;
}
