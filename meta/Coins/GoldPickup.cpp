/*
 * Turns a trigger contact with the player into a single payout. Awake prepares the physics
 * components that let the contact arrive, OnTriggerEnter filters by tag, and Collect does the
 * rest, also when it is invoked as a reflected operation. The collected_ flag is never set back to
 * false, so a coin object cannot be reused once taken.
 */
#include "meta/Coins/GoldPickup.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "meta/Achievements/AchievementsEvents.h"
#include "meta/CoinWallet/CoinWallet.h"
#include "meta/Coins/CoinSpawnManager.h"
#include "meta/Coins/CoinSpawnPoint.h"
#include "run/GameOver/RoundScoreManager.h"
#include "run/Stats/StatsManager.h"

using namespace engine;

ENGINE_COMPONENT(GoldPickup) {
    type.Field("amount", &GoldPickup::amount);
    type.Field("pickSfx", &GoldPickup::pickSfx);
    type.Field("pickVfxPrefab", &GoldPickup::pickVfxPrefab);
    type.Operation("Collect", &GoldPickup::Collect);
}

void GoldPickup::Awake() {
    if (Collider* collider = gameObject().GetComponent<Collider>()) collider->SetIsTrigger(true);
    // A kinematic body without gravity lets the coin take part in trigger contacts while staying
    // where it was placed.
    Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    if (!body) body = gameObject().AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
}

void GoldPickup::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == "Player") Collect();
}

void GoldPickup::Collect() {
    // Several contacts can arrive in one physics step before the deferred destroy takes the coin
    // away; only the first one pays.
    if (collected_) return;
    // Set before anything is paid, so a listener that calls back into Collect cannot pay twice.
    collected_ = true;

    if (CoinWallet* wallet = CoinWallet::Instance.Get()) wallet->Add(amount);
    if (StatsManager* stats = StatsManager::Instance.Get()) stats->AddGold(amount);
    AchievementsEvents::CoinsCollected(amount);
    if (RoundScoreManager* round = RoundScoreManager::Instance.Get()) round->RegisterCoinPickup(amount);

    const Vec3 where = transform().position();
    if (pickSfx) AudioSource::PlayClipAtPoint(pickSfx, where, 1.0f);
    if (const Prefab* vfx = pickVfxPrefab.Get()) Instantiate(*vfx, where, math::Identity());

    // The spawner is told before the destroy is requested, so the pointer it receives still refers
    // to a live coin during the call.
    if (CoinSpawnManager* spawner = originSpawner.Get()) spawner->NotifyCollected(this);
    Destroy(&gameObject());
}
