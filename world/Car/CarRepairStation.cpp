/*
 * Counts the parts installed in a car and decides when it is complete. TryPlaceFrom takes a unit
 * from the player's hand and PlaceOne installs one by type; both update the counts, flags and
 * visuals, then end in CheckReady, which calls Announce the first time everything needed is in.
 * Awake hides the visuals, and Start writes the objectives with the current counts. The quest
 * system, its HUD and the message display are all optional: without them the repair still works,
 * only silently.
 */
#include "world/Car/CarRepairStation.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "player/Interaction/RaycastInteractor.h"
#include "run/Quest/CurrentObjectiveUI.h"
#include "run/Quest/QuestSystem.h"
#include "world/CarParts/PlayerCarParts.h"
#include "world/Info/EmissivePulse.h"

using namespace engine;

ENGINE_COMPONENT(CarRepairStation) {
    type.Order(10);
    // Only set-up values are registered. The placed counts, the installed flags and
    // readyAnnounced_ are left out, in keeping with a repair that begins afresh with each scene
    // load.
    type.Field("requiredTires", &CarRepairStation::requiredTires);
    type.Field("requiredGasGallons", &CarRepairStation::requiredGasGallons);
    type.Field("requiredOilUnits", &CarRepairStation::requiredOilUnits);
    type.Field("tireVisuals", &CarRepairStation::tireVisuals);
    type.Field("engineVisual", &CarRepairStation::engineVisual);
    type.Field("batteryVisual", &CarRepairStation::batteryVisual);
    type.Field("oilVisual", &CarRepairStation::oilVisual);
    type.Field("carReadyVfx", &CarRepairStation::carReadyVfx);
    type.Field("completeQuestOnReady", &CarRepairStation::completeQuestOnReady);
    type.Field("repairQuestID", &CarRepairStation::repairQuestID);
    type.Field("requireKeyForReady", &CarRepairStation::requireKeyForReady);
    type.Field("keyMissingMessage", &CarRepairStation::keyMissingMessage);
    type.Field("readyWithKeyMessage", &CarRepairStation::readyWithKeyMessage);
    type.Field("emissivePulse", &CarRepairStation::emissivePulse);
    type.Field("emissiveRoot", &CarRepairStation::emissiveRoot);
    type.Field("disablePulseAtStart", &CarRepairStation::disablePulseAtStart);
    type.Field("readyInteractMessage", &CarRepairStation::readyInteractMessage);
    type.Field("showFinishInteractWhenReady", &CarRepairStation::showFinishInteractWhenReady);
}

namespace {

// The objective block of the quest HUD, when the quest system and its HUD exist.
CurrentObjectiveUI* QuestHud() {
    // Looked up on each call rather than kept, so a HUD assigned later is picked up.
    QuestSystem* quests = QuestSystem::Instance.Get();
    return quests ? quests->currentHUD.Get() : nullptr;
}

// Without an interactor the message is dropped, and the action that caused it still counts.
void Say(const std::string& text, InfoImportance level, float seconds) {
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowTemporaryInfo(text, level, seconds);
}

// An unassigned reference is skipped, which makes each visual optional.
void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.Get()) g->SetActive(shown);
}

// A progress line of the quest HUD: the counts, and struck through once complete.
void UpdateLine(std::string_view id, int32_t placed, int32_t required, std::string_view format) {
    CurrentObjectiveUI* hud = QuestHud();
    if (!hud) return;
    hud->SetLineProgress(id, placed, required, format);
    // Nothing here takes the mark off again, which fits counts that this class only ever raises.
    if (placed >= required) hud->SetLineDone(id, true);
}

// An empty text is blank too, since the search then finds nothing. Announce uses this to treat a
// quest ID made of spaces as no quest.
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

const char* Bool(bool b) {
    return b ? "True" : "False";
}

}  // namespace

void CarRepairStation::Awake() {
    for (const Ref<GameObject>& tire : tireVisuals)
        SetShown(tire, false);
    SetShown(engineVisual, false);
    SetShown(batteryVisual, false);
    SetShown(oilVisual, false);
    SetShown(carReadyVfx, false);
    // A pulse assigned in the scene wins over the search. The search comes before emissiveRoot is
    // hidden below.
    if (!emissivePulse && emissiveRoot)
        emissivePulse = emissiveRoot->GetComponentInChildren<EmissivePulse>(true);
    // When this is off, the root and the pulse stay as the scene set them. Announce switches both
    // on in either case.
    if (disablePulseAtStart) {
        if (EmissivePulse* pulse = emissivePulse.Get()) pulse->SetEnabled(false);
        SetShown(emissiveRoot, false);
    }
}

// After the quest system's own start (it runs earlier), so its stored record is read before the
// car's objectives are written into it.
void CarRepairStation::Start() {
    // The repair quest's objectives, always under "repair_car"; placements move the HUD lines below.
    if (QuestSystem* quests = QuestSystem::Instance.Get()) {
        // Each objective gets its text and target here before its progress is written below. The
        // engine and the oil have no objective in this list; they count in AllPartsIn and have HUD
        // lines of their own.
        quests->InitOrUpdateObjective("repair_car", "battery", "Aküyü yerleştir", 1);
        quests->InitOrUpdateObjective("repair_car", "tires", "Tekerlekleri yerleştir", requiredTires);
        quests->InitOrUpdateObjective("repair_car", "gas", "Benzin doldur", requiredGasGallons);
        quests->InitOrUpdateObjective("repair_car", "key", "Anahtarı bul", 1);
        // A yes-or-no part is expressed as 0 or 1 out of 1, so it fits the same progress call as
        // the counted ones.
        quests->SetObjectiveProgress("repair_car", "battery", batteryInstalled ? 1 : 0, 1);
        quests->SetObjectiveProgress("repair_car", "tires", placedTires, requiredTires);
        quests->SetObjectiveProgress("repair_car", "gas", placedGas, requiredGasGallons);
        quests->SetObjectiveProgress("repair_car", "key", keyInserted ? 1 : 0, 1);
    }
}

// Leaves the key out on purpose of its callers: CheckReady can then tell "parts missing" from
// "only the key missing". A requirement of 0 is met from the start.
bool CarRepairStation::AllPartsIn() const {
    return placedTires >= requiredTires && engineInstalled && batteryInstalled &&
           placedGas >= requiredGasGallons && placedOil >= requiredOilUnits;
}

// Follows the requireKeyForReady setting, while IsReady always wants the key. With all parts in,
// no key and the setting off, this returns true and IsReady false.
bool CarRepairStation::CanFinishNow() const {
    return (!requireKeyForReady || keyInserted) && AllPartsIn();
}

bool CarRepairStation::IsReady() const {
    return keyInserted && AllPartsIn();
}

// `number` counts from 1, so the fourth tire shows tireVisuals[3]. A number beyond the list is
// ignored, so there may be fewer visuals than required tires.
void CarRepairStation::ShowTire(int32_t number) {
    if (number >= 1 && number <= static_cast<int32_t>(tireVisuals.size()))
        SetShown(tireVisuals[static_cast<size_t>(number - 1)], true);
}

// Except for the key, each case tests its limit before changing anything, so a refused part stays
// in the hand and the counts stay within the requirement.
bool CarRepairStation::TryPlaceFrom(PlayerCarParts* inv) {
    if (!inv) return false;
    if (!inv->HasHeld()) {
        // Using the car with an empty hand installs nothing but repeats the check, so the player
        // sees the missing-key message again.
        CheckReady(inv);
        return false;
    }
    // Returns false itself, so a case can show its reason and leave in one statement.
    auto refuse = [](const char* text) {
        Say(text, InfoImportance::Normal, 1.2f);
        return false;
    };
    auto accept = [](const std::string& text) { Say(text, InfoImportance::Important, 1.2f); };
    // The dereference relies on the HasHeld test above.
    switch (*inv->heldPart) {
        case CarPartType::Tire:
            // With 3 of 4 placed, the count becomes 4, the fourth visual appears and the HUD line
            // is struck through. A fifth tire is refused here and the count stays at 4.
            if (placedTires >= requiredTires) return refuse("Tüm lastikler takılı.");
            ++placedTires;
            ShowTire(placedTires);
            inv->ConsumeHeld();
            Log::Info(Format("[CarRepairStation/DEBUG] Tire placed -> {0}/{1}", placedTires, requiredTires));
            accept(Format("Lastik yerleştirildi ({0}/{1}).", placedTires, requiredTires));
            UpdateLine("q_repair_tires", placedTires, requiredTires, "Lastikler: {0}/{1}");
            break;
        case CarPartType::Battery:
            if (batteryInstalled) return refuse("Akü zaten takılı.");
            batteryInstalled = true;
            SetShown(batteryVisual, true);
            inv->ConsumeHeld();
            Log::Info("[CarRepairStation/DEBUG] Battery installed = true");
            accept("Akü yerleştirildi.");
            if (CurrentObjectiveUI* hud = QuestHud()) hud->SetLineDone("q_repair_battery", true);
            break;
        case CarPartType::Engine:
            if (engineInstalled) return refuse("Motor zaten yerinde.");
            engineInstalled = true;
            SetShown(engineVisual, true);
            inv->ConsumeHeld();
            Log::Info("[CarRepairStation/DEBUG] Engine installed = true");
            accept("Motor yerleştirildi.");
            if (CurrentObjectiveUI* hud = QuestHud()) hud->SetLineDone("q_repair_engine", true);
            break;
        case CarPartType::Key:
            // Unlike the other parts, a second key is not refused: it is consumed as well, and
            // only the flag, the log and the message are skipped.
            if (!keyInserted) {
                keyInserted = true;
                Log::Info("[CarRepairStation/DEBUG] Key inserted = true");
                accept("Araba anahtarı takıldı.");
            }
            inv->hasKey = true;
            inv->ConsumeHeld();
            if (CurrentObjectiveUI* hud = QuestHud()) hud->SetLineDone("q_repair_key", true);
            break;
        case CarPartType::Gas:
            if (placedGas >= requiredGasGallons) return refuse("Benzin deposu dolu.");
            ++placedGas;
            inv->ConsumeHeld();
            Log::Info(
                Format("[CarRepairStation/DEBUG] Gas +{0} -> {1}/{2}", 1, placedGas, requiredGasGallons));
            accept(Format("Benzin eklendi ({0}/{1} galon).", placedGas, requiredGasGallons));
            UpdateLine("q_repair_gas", placedGas, requiredGasGallons, "Benzin: {0}/{1} galon");
            break;
        case CarPartType::EngineOil:
            if (placedOil >= requiredOilUnits) return refuse("Motor yağı yeterli.");
            ++placedOil;
            // One object stands for all the oil, so it appears with the last unit; if two were
            // required, the first would show nothing.
            if (placedOil >= requiredOilUnits) SetShown(oilVisual, true);
            inv->ConsumeHeld();
            Log::Info(Format("[CarRepairStation/DEBUG] Oil +{0} -> {1}/{2}", 1, placedOil, requiredOilUnits));
            accept(Format("Motor yağı eklendi ({0}/{1}).", placedOil, requiredOilUnits));
            UpdateLine("q_repair_oil", placedOil, requiredOilUnits, "Motor Yağı: {0}/{1}");
            break;
        default:
            return refuse("Bu parça burada kullanılamaz.");
    }
    // Refusals have already returned, so the check sees the new counts and the emptied hand.
    CheckReady(inv);
    return true;
}

// The player's parts are not consulted: the key is judged by keyInserted, not by hasKey on the
// inventory. Callers may therefore pass null.
void CarRepairStation::CheckReady(PlayerCarParts*) {
    if (!AllPartsIn()) {
        Log::Info(
            Format("[CarRepairStation/DEBUG] Ready? NO | Tires {0}/{1}, ", placedTires, requiredTires) +
            Format("Engine {0}, Battery {1}, Key {2}, ", Bool(engineInstalled), Bool(batteryInstalled),
                   Bool(keyInserted)) +
            Format("Gas {0}/{1}, Oil {2}/{3}", placedGas, requiredGasGallons, placedOil, requiredOilUnits));
        return;
    }
    // Tested after the parts, so the player hears about the key only when it is the last thing
    // missing.
    if (requireKeyForReady && !keyInserted) {
        Say(keyMissingMessage.empty() ? "Araba hazır, fakat anahtar eksik." : keyMissingMessage,
            InfoImportance::Important, 1.4f);
        Log::Info("[CarRepairStation/DEBUG] All parts ready BUT key missing.");
        return;
    }
    // The check runs again on later uses of the finished car; the flag keeps the effects, the
    // message and the quest completion to a single time.
    if (!readyAnnounced_) Announce();
}

void CarRepairStation::Announce() {
    // Set first, so that a call below that led back to CheckReady could not announce twice.
    readyAnnounced_ = true;
    SetShown(emissiveRoot, true);
    if (EmissivePulse* pulse = emissivePulse.Get()) pulse->SetEnabled(true);
    SetShown(carReadyVfx, true);
    Say(readyWithKeyMessage.empty() ? "Araba çalışır durumda!" : readyWithKeyMessage,
        InfoImportance::Critical, 1.6f);
    Log::Info("[CarRepairStation/DEBUG] >>> CAR READY! All requirements satisfied.");
    QuestSystem* quests = QuestSystem::Instance.Get();
    // A missing quest system or a blank ID skips only this step; the car still counts as ready.
    if (completeQuestOnReady && quests && !IsBlank(repairQuestID)) quests->CompleteQuest(repairQuestID);
}

// Unlike TryPlaceFrom, this consumes nothing, leaves the HUD lines and the inventory's hasKey
// alone, refuses a second key and gives no message when it refuses. `inv` is only passed on to
// CheckReady, so it may be null.
bool CarRepairStation::PlaceOne(PlayerCarParts* inv, CarPartType type) {
    auto say = [](const std::string& text) { Say(text, InfoImportance::Important, 1.25f); };
    switch (type) {
        case CarPartType::Tire:
            if (placedTires >= requiredTires) return false;
            ++placedTires;
            ShowTire(placedTires);
            say(Format("Lastik yerleştirildi ({0}/{1})", placedTires, requiredTires));
            break;
        case CarPartType::Gas:
            if (placedGas >= requiredGasGallons) return false;
            ++placedGas;
            say(Format("Benzin eklendi ({0}/{1} galon)", placedGas, requiredGasGallons));
            break;
        case CarPartType::EngineOil:
            if (placedOil >= requiredOilUnits) return false;
            ++placedOil;
            if (placedOil >= requiredOilUnits) SetShown(oilVisual, true);
            say(Format("Motor yağı eklendi ({0}/{1})", placedOil, requiredOilUnits));
            break;
        case CarPartType::Battery:
            if (batteryInstalled) return false;
            batteryInstalled = true;
            SetShown(batteryVisual, true);
            say("Akü yerleştirildi.");
            break;
        case CarPartType::Engine:
            if (engineInstalled) return false;
            engineInstalled = true;
            SetShown(engineVisual, true);
            say("Araba motoru yerleştirildi.");
            break;
        case CarPartType::Key:
            if (keyInserted) return false;
            keyInserted = true;
            say("Araba anahtarı takıldı.");
            break;
        default:
            return false;
    }
    CheckReady(inv);
    return true;
}
