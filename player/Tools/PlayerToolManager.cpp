/*
 * Keeps one tool in the player's hand, swings it at barricades and turns it back into a pickup on
 * the ground. Definitions live in defs_, keyed by tool type: Awake fills it from toolDefs and
 * GiveToolAndEquip merges later ones into it. Equip sets currentTool and builds the hand model
 * through BuildVisual. The two use methods check the target at once, leave the damage to the CoHit
 * task and share nextUseTime_ as their cooldown. DropCurrentToolAt spawns the pickup, remembers it
 * for EnsureLastDroppedExists and empties the hand.
 */
#include "player/Tools/PlayerToolManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorActions.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Info/InfoImportance.h"
#include "world/Tools/BreakableBarricade.h"
#include "world/Tools/ToolPickup.h"

using namespace engine;

Ref<PlayerToolManager> PlayerToolManager::Instance;

ENGINE_COMPONENT(PlayerToolManager) {
    type.Field("handAnchor", &PlayerToolManager::handAnchor);
    type.Field("fpsCamera", &PlayerToolManager::fpsCamera);
    type.Field("toolHitMask", &PlayerToolManager::toolHitMask);
    type.Field("toolDefs", &PlayerToolManager::toolDefs);
    type.Field("currentTool", &PlayerToolManager::currentTool);
    type.Field("debugLogs", &PlayerToolManager::debugLogs);
    type.Field("groundMask", &PlayerToolManager::groundMask);
    type.Field("dropGroundOffset", &PlayerToolManager::dropGroundOffset);
    type.Field("groundHoverEpsilon", &PlayerToolManager::groundHoverEpsilon);
    type.Field("handGripName", &PlayerToolManager::handGripName);
    type.Operation("PlayUseAnim", &PlayerToolManager::PlayUseAnim);
    type.Operation("EnsureLastDroppedExists", &PlayerToolManager::EnsureLastDroppedExists);
}

namespace {

// The rotation that turns direction `from` onto direction `to` (both unit length).
Quat FromTo(const Vec3& from, const Vec3& to) {
    // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN.
    const float d = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    if (d > 0.99999f) return math::Identity();
    // Opposite directions have a zero cross product and so no axis of their own. Any perpendicular
    // axis will do for the half turn: the one from X, or from Z when `from` itself lies along X.
    if (d < -0.99999f) {
        Vec3 axis = glm::cross(Vec3(1, 0, 0), from);
        if (math::SqrMagnitude(axis) < 1e-6f) axis = glm::cross(Vec3(0, 0, 1), from);
        return math::AngleAxis(180.0f, math::Normalized(axis));
    }
    const float degrees = std::acos(d) * 57.29578f;
    return math::AngleAxis(degrees, math::Normalized(glm::cross(from, to)));
}

// The first object named `name` below `root` (inactive ones included), depth first in hierarchy order.
Transform* FindDescendant(Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (Transform* deeper = FindDescendant(*child, name)) return deeper;
    }
    return nullptr;
}

void SetLayerRecursively(GameObject& go, int layer) {
    go.SetLayer(layer);
    for (int i = 0; i < go.transform().childCount(); ++i)
        SetLayerRecursively(go.transform().GetChild(i)->gameObject(), layer);
}

bool IsCharacter(const Collider& c) {
    GameObject& go = c.gameObject();
    // The root is tested as well, so an untagged limb of a tagged character still counts.
    const GameObject& root = go.transform().root()->gameObject();
    return go.CompareTag("Player") || go.CompareTag("Enemy") || root.CompareTag("Player") ||
           root.CompareTag("Enemy");
}

// World bounds of the mesh of an enabled renderer (its local box through the object's transform).
bool RendererBounds(MeshRenderer& renderer, Bounds& out) {
    const Mesh* mesh = renderer.sharedMesh();
    if (!mesh) return false;
    const Transform& t = renderer.transform();
    const Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the low or high side per axis: i = 5 takes hi.x, lo.y, hi.z.
        // All eight corners are needed because after a rotation any of them can be the outermost.
        const Vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const Vec3 p = t.TransformPoint(corner);
        if (first) {
            // The box starts at the first corner, since growing a default box could pull in a
            // point that is not on the mesh.
            out = Bounds(p, Vec3(0.0f));
            first = false;
        } else {
            out.Encapsulate(p);
        }
    }
    return true;
}

// Moves `go` up or down so the bottom of its solid colliders (or, with none, its renderers) lies
// `hover` metres above `groundY`.
void SettleOnGround(GameObject& go, float groundY, float hover) {
    // The object may have been placed in this same frame, and collider bounds follow its transform
    // only after a sync.
    Physics::SyncTransforms();
    bool any = false;
    Bounds box;
    std::vector<Collider*> colliders;
    go.GetComponentsInChildren<Collider>(colliders);
    for (Collider* c : colliders) {
        if (!c->enabled() || c->isTrigger()) continue;
        const Bounds b = c->bounds();
        if (!any) {
            box = b;
            any = true;
        } else {
            box.Encapsulate(b);
        }
    }
    // Renderers count only when no solid collider was found. With neither, the object stays where
    // it is.
    if (!any) {
        std::vector<MeshRenderer*> renderers;
        go.GetComponentsInChildren<MeshRenderer>(renderers);
        for (MeshRenderer* r : renderers) {
            if (!r->enabled()) continue;
            Bounds b;
            if (!RendererBounds(*r, b)) continue;
            if (!any) {
                box = b;
                any = true;
            } else {
                box.Encapsulate(b);
            }
        }
    }
    if (!any) return;
    // With ground at 0, hover 0.02 and the box bottom at 0.15, the lift is -0.13 and the object
    // moves down.
    const float lift = groundY + hover - box.min().y;
    go.transform().SetPosition(go.transform().position() + Vec3(0, lift, 0));
    // Physics queries later in this frame then find the object at its settled height.
    Physics::SyncTransforms();
}

}  // namespace

void PlayerToolManager::Awake() {
    if (!ClaimFirstInstance(this, Instance)) return;
    defs_.clear();
    // Entries of type None are left out, and of two entries with the same type the later one wins.
    for (const ToolDef& def : toolDefs)
        if (def.type != ToolType::None) defs_[def.type] = def;
    if (!fpsCamera) fpsCamera = Camera::main();
}

void PlayerToolManager::OnDestroy() {
    // The templates hang under a separate holder object, not under this one, so it is removed
    // here.
    if (GameObject* holder = hiddenTemplates_.Get()) Destroy(holder);
}

Camera* PlayerToolManager::Cam() const {
    if (Camera* cam = fpsCamera.Get()) return cam;
    return Camera::main();
}

const ToolDef* PlayerToolManager::FindDef(ToolType type) const {
    auto it = defs_.find(type);
    return it == defs_.end() ? nullptr : &it->second;
}

Transform& PlayerToolManager::HiddenTemplateRoot() {
    if (!hiddenTemplates_) {
        GameObject* holder = GameObject::Create("HiddenToolTemplates");
        // Templates placed under an inactive holder stay inactive in the scene, whatever their own
        // active flag says.
        holder->SetActive(false);
        hiddenTemplates_ = holder;
    }
    return hiddenTemplates_->transform();
}

void PlayerToolManager::ShowMessage(std::string_view text, InfoImportance level, float seconds) const {
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowTemporaryInfo(text, level, seconds);
}

void PlayerToolManager::GiveToolAndEquip(ToolDef def) {
    // The type is read first because the definition is moved away on the next line.
    const ToolType type = def.type;
    RegisterOrUpdateDef(std::move(def));
    Equip(type);
}

void PlayerToolManager::RegisterOrUpdateDef(ToolDef def) {
    auto it = defs_.find(def.type);
    if (it != defs_.end()) {
        // Unset values in the new definition are filled from the stored one: a new damage of 0
        // over an old 25 stays 25. A hit delay of 0 is a real value, so only a negative one counts
        // as unset. The hand offsets are not merged and come from the new definition as they are.
        const ToolDef& old = it->second;
        if (!def.handPrefab) def.handPrefab = old.handPrefab;
        if (!def.pickupPrefab) def.pickupPrefab = old.pickupPrefab;
        if (!def.pickupTemplate) def.pickupTemplate = old.pickupTemplate;
        if (def.swingTrigger.empty()) def.swingTrigger = old.swingTrigger;
        if (def.swingAnimState.empty()) def.swingAnimState = old.swingAnimState;
        if (def.damage <= 0) def.damage = old.damage;
        if (def.cooldown <= 0) def.cooldown = old.cooldown;
        if (def.hitDelay < 0) def.hitDelay = old.hitDelay;
        if (def.handScale <= 0) def.handScale = old.handScale > 0 ? old.handScale : 1.0f;
    }
    defs_[def.type] = std::move(def);
}

void PlayerToolManager::Equip(ToolType type) {
    // Equipping the tool already held keeps its model, or builds one if it is gone, and looks the
    // animator up again.
    if (type == currentTool) {
        EnsureVisualShown();
        if (GameObject* model = currentVisual_.Get())
            currentAnim_ = model->GetComponentInChildren<Animator>(true);
        return;
    }
    currentTool = type;
    if (GameObject* model = currentVisual_.Get()) Destroy(model);
    currentVisual_ = nullptr;
    currentAnim_ = nullptr;
    // currentTool is already set here, so a tool without a definition or hand prefab is still
    // held, just with nothing to show.
    const ToolDef* def = FindDef(type);
    if (type == ToolType::None || !def || !def->handPrefab) return;
    BuildVisual(*def);
}

void PlayerToolManager::EnsureVisualShown() {
    GameObject* model = currentVisual_.Get();
    if (currentTool == ToolType::None) {
        if (model) model->SetActive(false);
        return;
    }
    // An existing model is switched on again rather than rebuilt, which keeps the animator found
    // for it.
    if (model) {
        model->SetActive(true);
        return;
    }
    const ToolDef* def = FindDef(currentTool);
    if (def && def->handPrefab) BuildVisual(*def);
}

void PlayerToolManager::BuildVisual(const ToolDef& def) {
    // The model hangs on the hand anchor, else on the camera so it follows the view, else on this
    // object.
    Transform* parent = handAnchor.Get();
    if (!parent) {
        if (Camera* cam = Cam()) parent = &cam->transform();
    }
    if (!parent) parent = &transform();
    GameObject* model = Instantiate(*def.handPrefab, parent);
    if (!model) return;
    Transform& t = model->transform();
    t.SetLocalPosition(Vec3(0.0f));
    t.SetLocalRotation(math::Identity());
    t.SetLocalScale(Vec3(1.0f));
    if (!handGripName.empty()) {
        if (Transform* grip = FindDescendant(t, handGripName)) {
            const Quat r = grip->localRotation();
            t.SetLocalRotation(glm::inverse(r));
            t.SetLocalPosition(-(r * grip->localPosition()));
        }
    }
    // The offsets come on top of the pose set so far. The rotation offset is multiplied on the
    // right, so it turns the model about its own axes.
    t.SetLocalPosition(t.localPosition() + def.handPosOffset);
    t.SetLocalRotation(t.localRotation() * math::Euler(def.handEulerOffset));
    // A zero or negative scale would collapse or mirror the model, so a tiny positive one is the
    // minimum.
    t.SetLocalScale(Vec3(std::max(def.handScale, 0.0001f)));

    // The hand model is for show. Live colliders on it could push the player or stop rays, and a
    // rigidbody would let physics move it away from the hand.
    std::vector<Collider*> colliders;
    model->GetComponentsInChildren<Collider>(colliders, true);
    for (Collider* c : colliders)
        c->SetEnabled(false);
    std::vector<Rigidbody*> bodies;
    model->GetComponentsInChildren<Rigidbody>(bodies, true);
    for (Rigidbody* b : bodies)
        DestroyImmediate(b);
    const int ignore = LayerMask::NameToLayer("Ignore Raycast");
    // The whole model goes on this layer so that rays from the camera pass through the tool. A
    // project without the layer yields a negative index, and the model then keeps its own layers.
    if (ignore >= 0) SetLayerRecursively(*model, ignore);

    currentVisual_ = model;
    currentAnim_ = model->GetComponentInChildren<Animator>(true);
    if (!currentAnim_ && debugLogs) Log::Warning("[Tool] Hand visual'da Animator bulunamadı.");
}

void PlayerToolManager::PlaySwing(const ToolDef& def) {
    Animator* anim = currentAnim_.Get();
    // Without an animator the swing is merely invisible: the callers still play the sound and
    // start the hit.
    if (!anim) return;
    PlayTriggerOrState(anim, def.swingTrigger, def.swingAnimState, 0.05f, MissingStateFallback::Nothing);
}

bool PlayerToolManager::UseCurrentToolOn(GameObject* target) {
    const double now = Time::time();
    // nextUseTime_ moves on only when a swing is accepted, so an attempt refused below for tool,
    // target or range costs no waiting time.
    if (now < nextUseTime_) {
        if (debugLogs) Log::Info("[Tool] cooldown.");
        return false;
    }
    if (currentTool == ToolType::None) {
        ShowMessage("Elinde uygun alet yok.", InfoImportance::Important, 1.2f);
        return false;
    }
    const ToolDef* def = FindDef(currentTool);
    if (!def) {
        Log::Warning("[Tool] def yok (ToolDef kaydı bulunmadı).");
        return false;
    }
    // The search goes up through the parents, so aiming at a single plank of a barricade finds the
    // barricade.
    BreakableBarricade* barricade = target ? target->GetComponentInParent<BreakableBarricade>() : nullptr;
    if (!barricade) {
        ShowMessage("Burada kullanılacak yüzey yok.", InfoImportance::Normal, 1.2f);
        return false;
    }
    const Camera* cam = Cam();
    // With no camera the eye is taken to be 1.6 metres above this object's position.
    const Vec3 eye = cam ? cam->transform().position() : transform().position() + Vec3(0, 1.6f, 0);
    const Vec3 hitPoint = barricade->GetHitPoint(eye);
    // The range is measured to the point the barricade reports for this eye position, not to its
    // centre, so a wide barricade can be used from near its end.
    const float distance = math::Distance(eye, hitPoint);
    if (distance > barricade->useRange) {
        if (debugLogs)
            Log::Info(Format("[Tool] menzil dışı: {0:0.00} / {1:0.00}", distance, barricade->useRange));
        ShowMessage("Çok uzakta.", InfoImportance::Normal, 1.0f);
        return false;
    }
    PlaySwing(*def);
    if (def->swingSfx) AudioSource::PlayClipAtPoint(def->swingSfx, hitPoint, 1.0f);
    // The damage falls later, when the swing should land. The due time is absolute, and a negative
    // delay counts as none.
    StartTask(CoHit(barricade, *def, hitPoint, now + std::max(0.0f, def->hitDelay)));
    // The wait is the longer of the two times: a cooldown of 0.5 with a hit delay of 0.8 blocks
    // for 0.8 seconds, so no new swing starts before the previous hit is due.
    nextUseTime_ = now + std::max(def->cooldown, def->hitDelay);
    return true;
}

bool PlayerToolManager::UseForward() {
    const double now = Time::time();
    // Unlike UseCurrentToolOn, this method finds its own target and refuses without a message to
    // the player.
    if (now < nextUseTime_ || currentTool == ToolType::None) return false;
    const Camera* cam = Cam();
    const ToolDef* def = FindDef(currentTool);
    if (!cam || !def) return false;
    RaycastHit hit;
    const Transform& ct = cam->transform();
    // The reach is a fixed 3 metres along the view, and the barricade's useRange is not consulted.
    if (!Physics::Raycast(ct.position(), ct.forward(), hit, 3.0f, toolHitMask,
                          QueryTriggerInteraction::Ignore))
        return false;
    BreakableBarricade* barricade =
        hit.collider ? hit.collider->gameObject().GetComponentInParent<BreakableBarricade>() : nullptr;
    if (!barricade) return false;
    PlaySwing(*def);
    if (def->swingSfx) AudioSource::PlayClipAtPoint(def->swingSfx, hit.point, 1.0f);
    StartTask(CoHit(barricade, *def, hit.point, now + std::max(0.0f, def->hitDelay)));
    // At least 0.05 seconds pass between swings, even for a tool with neither cooldown nor delay.
    nextUseTime_ = now + std::max({0.05f, def->cooldown, def->hitDelay});
    return true;
}

Task PlayerToolManager::CoHit(Ref<BreakableBarricade> barricade, ToolDef def, Vec3 hitPoint, double due) {
    while (Time::time() < due)
        co_await NextFrame();
    // The barricade can be destroyed during the wait, for example by another hit. The reference is
    // then empty and the swing ends without effect.
    BreakableBarricade* target = barricade.Get();
    if (!target) co_return;
    if (!target->ApplyToolHit(currentTool, def.damage, hitPoint))
        ShowMessage(target->requiredToolMessage, InfoImportance::Important, 1.5f);
}

Task PlayerToolManager::CoPlayUseAndWait(float enterTimeout, float finishTimeout, float fallbackDelay) {
    const ToolDef* found = FindDef(currentTool);
    if (currentTool == ToolType::None || !found) co_return;
    // The task works on a copy because defs_ can change while it waits.
    const ToolDef def = *found;
    if (!currentAnim_) {
        PlayUseAnim();
        // With no animator there is no state to follow, so callers get a fixed delay. PlayUseAnim
        // still looks once more for an animator in the hand model.
        co_await WaitSeconds(fallbackDelay);
        co_return;
    }
    Animator* anim = currentAnim_.Get();
    if (!def.useTrigger.empty() && anim->HasParameter(def.useTrigger, AnimatorParameterType::Trigger)) {
        // An existing trigger comes first and is passed without a state name, so the state cannot
        // be played in its place. The last branch passes the state alone.
        PlayTriggerOrState(anim, def.useTrigger, "", 0.05f, MissingStateFallback::Nothing);
    } else if (def.useAnimState.empty()) {
        PlayUseAnim();
    } else {
        PlayTriggerOrState(anim, "", def.useAnimState, 0.05f, MissingStateFallback::PlayOnLayer0);
    }
    // Waiting for the animation needs a named state that exists on some layer. Otherwise the fixed
    // delay below stands in for its length.
    if (!def.useAnimState.empty() && anim->FindLayerWithState(def.useAnimState) >= 0) {
        co_await CoWaitForStateEnter(currentAnim_, def.useAnimState, 0, enterTimeout);
        // The value ahead of finishTimeout is 40 percent of it but at least 0.1: a timeout of 2
        // gives 0.8, one of 0.2 gives 0.1.
        co_await CoWaitForStateFinish(currentAnim_, def.useAnimState, 0, std::max(0.1f, 0.4f * finishTimeout),
                                      finishTimeout);
        co_return;
    }
    co_await WaitSeconds(fallbackDelay);
}

void PlayerToolManager::PlayUseAnim() {
    if (currentTool == ToolType::None) {
        if (debugLogs) Log::Info("[Tool] PlayUseAnim: no tool in hand.");
        return;
    }
    const ToolDef* def = FindDef(currentTool);
    if (!def) {
        if (debugLogs) Log::Info("[Tool] PlayUseAnim: ToolDef missing.");
        return;
    }
    // The reference can be empty although a model is shown, so the model is searched again before
    // giving up.
    if (!currentAnim_) {
        if (GameObject* model = currentVisual_.Get())
            currentAnim_ = model->GetComponentInChildren<Animator>(true);
    }
    Animator* anim = currentAnim_.Get();
    if (!anim) {
        Log::Warning("[Tool] PlayUseAnim: No Animator found on handPrefab/children.");
        return;
    }
    const AnimatorActionResult r =
        PlayTriggerOrState(anim, def->useTrigger, def->useAnimState, 0.05f, MissingStateFallback::Nothing);
    if (r.kind == AnimatorActionKind::None)
        Log::Warning("[Tool] PlayUseAnim: No matching trigger/state. Check ToolDef & Animator.");
}

GameObject* PlayerToolManager::MakePickup(const ToolDef& def, const Vec3& position, const Quat& rotation) {
    GameObject* pickup = nullptr;
    // The prefab has priority over the hidden template. A copy of the template has to be switched
    // on, since the template is kept inactive.
    if (def.pickupPrefab) {
        pickup = Instantiate(*def.pickupPrefab, position, rotation);
    } else if (GameObject* hidden = def.pickupTemplate.Get()) {
        pickup = Instantiate(*hidden, position, rotation);
        if (pickup) pickup->SetActive(true);
    }
    return pickup;
}

void PlayerToolManager::DropCurrentToolAt(const Vec3& worldPos) {
    if (currentTool == ToolType::None) {
        if (debugLogs) Log::Info("[ToolDrop] currentTool=None (elde alet yok).");
        return;
    }
    const ToolType tool = currentTool;
    const ToolDef* found = FindDef(tool);
    // A tool that cannot become a pickup still leaves the hand, so the player is not stuck with
    // it.
    if (!found || !found->HasPickupTemplate()) {
        Log::Error(Format("[ToolDrop] pickupPrefab NULL! Tool={0}. Elde temizle.", ToolTypeName(tool)));
        ForceClearInHand(true);
        return;
    }
    // The copy stays valid whatever code runs while the pickup is being created.
    const ToolDef def = *found;

    // Starting 1.5 metres up keeps the start above small steps and slopes. The 6 metre ray then
    // reaches 4.5 metres below worldPos.
    const Vec3 from = worldPos + Vec3(0, 1.5f, 0);
    const Vec3 down(0, -1, 0);
    bool grounded = false;
    RaycastHit ground;
    auto pick = [&](std::vector<RaycastHit> hits) {
        // The hits come in no guaranteed order, so they are sorted by distance to take the nearest
        // one that is not a character. Otherwise a tool could come to rest on the player or an
        // enemy.
        std::sort(hits.begin(), hits.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        for (const RaycastHit& h : hits) {
            if (!h.collider || IsCharacter(*h.collider)) continue;
            ground = h;
            return true;
        }
        return false;
    };
    grounded = pick(Physics::RaycastAll(from, down, 6.0f, groundMask, QueryTriggerInteraction::Ignore));
    // A thin ray can slip through a gap or just miss an edge. A sphere of 0.25 metres radius along
    // the same path still finds the ground there.
    if (!grounded)
        grounded = pick(
            Physics::SphereCastAll(from, 0.25f, down, 6.0f, groundMask, QueryTriggerInteraction::Ignore));

    // With no ground found, the pickup appears slightly above the requested point and is treated
    // as lying on a level surface.
    Vec3 spawn = worldPos + Vec3(0, 0.15f, 0);
    Vec3 normal = math::Up();
    if (grounded) {
        // A near-zero normal cannot be normalized, so straight up replaces it.
        normal = math::SqrMagnitude(ground.normal) > 1e-6f ? math::Normalized(ground.normal) : math::Up();
        spawn = ground.point + normal * dropGroundOffset;
    }
    const Quat align = FromTo(math::Up(), normal);
    // The quarter turn about the surface's forward direction lays the pickup on its side. On level
    // ground align is the identity, so this is 90 degrees about the world forward axis. The random
    // turn about the normal then varies the heading without lifting the tool off the surface.
    const Quat onSide = math::AngleAxis(90.0f, align * math::Forward()) * align;
    const Quat rotation = math::AngleAxis(Random::Range(0.0f, 360.0f), normal) * onSide;

    GameObject* pickup = MakePickup(def, spawn, rotation);
    if (!pickup) {
        Log::Error(Format("[ToolDrop] pickupPrefab NULL! Tool={0}. Elde temizle.", ToolTypeName(tool)));
        ForceClearInHand(true);
        return;
    }
    pickup->SetName(ToolTypeName(tool) + "_Dropped");
    // The pickup receives the merged definition in place of its prefab's, so picking it up again
    // gives back the same tool.
    if (ToolPickup* p = pickup->GetComponent<ToolPickup>()) p->tool = def;
    // Without ground, the spawn height itself serves as ground level.
    SettleOnGround(*pickup, grounded ? ground.point.y : spawn.y, groundHoverEpsilon);

    lastDroppedInstance_ = pickup;
    lastDroppedTool_ = tool;
    // This is the height before settling, and EnsureLastDroppedExists places its replacement here.
    lastDroppedPos_ = spawn;
    if (debugLogs) {
        const Vec3 p = pickup->transform().position();
        const Vec3 e = pickup->transform().eulerAngles();
        Log::Info(Format("[ToolDrop] DROPPED {0} @ ({1:F2}, {2:F2}, {3:F2}) rot=({4:F1}, {5:F1}, {6:F1})",
                         ToolTypeName(tool), p.x, p.y, p.z, e.x, e.y, e.z));
    }
    // The hand is emptied last, once the pickup exists and has been recorded.
    ForceClearInHand(true);
}

void PlayerToolManager::ForceClearInHand(bool alsoSetNone) {
    if (GameObject* model = currentVisual_.Get()) Destroy(model);
    currentVisual_ = nullptr;
    currentAnim_ = nullptr;
    // If the tool type is kept, EnsureVisualShown can build the model again later.
    if (alsoSetNone) currentTool = ToolType::None;
}

void PlayerToolManager::EnsureLastDroppedExists() {
    // The reference empties when the pickup is destroyed. Nothing happens while it still exists or
    // before the first drop.
    if (lastDroppedTool_ == ToolType::None || lastDroppedInstance_) return;
    const ToolDef* def = FindDef(lastDroppedTool_);
    if (!def || !def->HasPickupTemplate()) {
        Log::Warning("[Tool] EnsureLastDroppedExists: def/pickupPrefab yok.");
        return;
    }
    // The replacement stands unrotated at the stored position, with no new ground search and no
    // settling.
    GameObject* pickup = MakePickup(*def, lastDroppedPos_, math::Identity());
    if (!pickup) {
        Log::Warning("[Tool] EnsureLastDroppedExists: def/pickupPrefab yok.");
        return;
    }
    // A tool already set on the prefab is kept here, and only a pickup without one takes the
    // stored definition.
    if (ToolPickup* p = pickup->GetComponent<ToolPickup>(); p && p->tool.type == ToolType::None)
        p->tool = *def;
    lastDroppedInstance_ = pickup;
    Log::Info(Format("[Tool] Re-created dropped item at ({0:F2}, {1:F2}, {2:F2})", lastDroppedPos_.x,
                     lastDroppedPos_.y, lastDroppedPos_.z));
}
