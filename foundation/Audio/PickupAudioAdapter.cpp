/*
 * Turns an item's pick-up and drop events into 3D sounds. The item type selects the pick-up key
 * through KeyFor, while drops use a fixed key or one given by the caller. P supplies the position,
 * and without an AudioManager the events do nothing.
 */
#include "foundation/Audio/PickupAudioAdapter.h"

#include "engine/core/Reflection.h"
#include "foundation/Audio/AudioManager.h"

using namespace engine;

// This specialization has to stand before the field registration below, which is where the enum's
// names can first be needed.
template <>
struct engine::EnumNames<PickupAudioAdapter::PickupType> {
    static const std::vector<std::pair<std::string, PickupAudioAdapter::PickupType>>& Get() {
        using T = PickupAudioAdapter::PickupType;
        static const std::vector<std::pair<std::string, T>> names{
            {"Generic", T::Generic}, {"Flashlight", T::Flashlight},
            {"Battery", T::Battery}, {"Note", T::Note},
            {"Key", T::Key},         {"Ammo", T::Ammo},
            {"Custom", T::Custom}};
        return names;
    }
};

ENGINE_COMPONENT(PickupAudioAdapter) {
    type.Field("type", &PickupAudioAdapter::type);
    type.Field("customKey", &PickupAudioAdapter::customKey);
    type.Field("sfxPoint", &PickupAudioAdapter::sfxPoint);
    type.Operation("OnPickedUp", &PickupAudioAdapter::OnPickedUp);
    // OnDropped is overloaded, so the cast selects which overload each operation name is bound to.
    type.Operation("OnDropped", static_cast<void (PickupAudioAdapter::*)()>(&PickupAudioAdapter::OnDropped));
    type.Operation("OnDroppedWithKey", static_cast<void (PickupAudioAdapter::*)(std::string_view)>(
                                           &PickupAudioAdapter::OnDropped));
}

std::string_view PickupAudioAdapter::KeyFor(PickupType type, std::string_view customKey) {
    switch (type) {
        case PickupType::Flashlight:
            return "pickup_flashlight";
        case PickupType::Battery:
            return "pickup_battery";
        case PickupType::Note:
            return "pickup_note";
        case PickupType::Key:
            return "pickup_key";
        case PickupType::Ammo:
            return "pickup_ammo";
        case PickupType::Custom:
            // The returned view points into the caller's string here, so it must not outlive
            // customKey. The other cases return literals.
            return customKey.empty() ? std::string_view("pickup_generic") : customKey;
        case PickupType::Generic:
        // A value outside the enum, such as one from bad data, falls back to the generic sound.
        default:
            return "pickup_generic";
    }
}

Vec3 PickupAudioAdapter::P() const {
    if (Transform* point = sfxPoint.Get()) return point->position();
    return transform().position();
}

void PickupAudioAdapter::OnPickedUp() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySfxAt(KeyFor(type, customKey), P());
}

void PickupAudioAdapter::OnDropped() {
    OnDropped("drop_generic");
}

void PickupAudioAdapter::OnDropped(std::string_view keyOverride) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySfxAt(keyOverride, P());
}
