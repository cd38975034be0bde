/*
 * Plays an idle clip and a start clip through one player, with CoPlay doing the work for both.
 * Only the start clip listens for its end or an error, and both lead to OnClipEnded, which raises
 * the finish event. Both ways of starting a clip stop the running tasks first, so an older CoPlay
 * cannot wake up later and start the wrong clip.
 */
#include "run/Menu/MenuVideoBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "meta/Ads/AdsManager.h"

using namespace engine;

ENGINE_COMPONENT(MenuVideoBackground) {
    type.Field("videoPlayer", &MenuVideoBackground::videoPlayer);
    type.Field("rawImage", &MenuVideoBackground::rawImage);
    type.Field("idleClip", &MenuVideoBackground::idleClip);
    type.Field("startClip", &MenuVideoBackground::startClip);
    type.Field("onStartVideoFinished", &MenuVideoBackground::onStartVideoFinished);
    type.Operation("OnPressStart", &MenuVideoBackground::OnPressStart);
    type.Operation("PlayIdleLoop", &MenuVideoBackground::PlayIdleLoop);
    type.Operation("odullureklamizle", &MenuVideoBackground::odullureklamizle);
}

void MenuVideoBackground::Awake() {
    if (!videoPlayer) videoPlayer = gameObject().GetComponent<VideoPlayer>();
    if (VideoPlayer* p = videoPlayer.Get()) {
        // Playback is left to CoPlay, which prepares the clip first.
        p->playOnAwake = false;
        p->skipOnDrop = true;
    }
    // Nothing shows until the first frame is there (the camera's dark clear colour stays).
    if (Image* image = rawImage.Get(); image && !image->texture) image->color.a = 0;
}

void MenuVideoBackground::Start() {
    if (!videoPlayer || !idleClip) {
        Log::Error("[MenuVideo] VideoPlayer veya idleClip eksik!");
        return;
    }
    PlayIdleLoop();
}

void MenuVideoBackground::PlayIdleLoop() {
    StopAllTasks();
    // Dropping the subscriptions cancels a start clip in progress: going back to idle does not
    // raise onStartVideoFinished.
    endOfClip_ = {};
    clipError_ = {};
    playingStart_ = false;
    if (!videoPlayer || !idleClip) return;
    StartTask(CoPlay(idleClip, true));
}

void MenuVideoBackground::OnPressStart() {
    // With nothing to play, the event is raised at once, so whatever waits for the clip still goes
    // ahead.
    if (!startClip || !videoPlayer) {
        Log::Warning("[MenuVideo] startClip atanmamış, direkt event tetikleniyor.");
        onStartVideoFinished.Invoke();
        return;
    }
    // Assigning over the old subscription replaces it, so a second press does not add a second
    // handler.
    endOfClip_ = videoPlayer->OnLoopPointReached.Subscribe([this](VideoPlayer&) { OnClipEnded(); });
    // A clip that cannot be played must not leave the menu waiting for its end.
    clipError_ = videoPlayer->OnErrorReceived.Subscribe([this](const std::string&) { OnClipEnded(); });
    StopAllTasks();
    playingStart_ = true;
    StartTask(CoPlay(startClip, false));
}

void MenuVideoBackground::OnClipEnded() {
    // Once per press: the subscription goes before the event's handlers run.
    endOfClip_ = {};
    clipError_ = {};
    // The state is cleared before the event, so a handler sees IsPlayingStartClip as false and may
    // start another clip without its new subscriptions being wiped here.
    playingStart_ = false;
    onStartVideoFinished.Invoke();
}

Task MenuVideoBackground::CoPlay(AssetRef<VideoClip> clip, bool loop) {
    VideoPlayer* player = videoPlayer.Get();
    if (!player) co_return;
    player->isLooping = loop;
    player->Stop();
    player->clip = clip;
    // The player hands its picture to the image when the first frame is decoded.
    player->targetImage = rawImage;
    player->Prepare();
    // Preparing can take many frames and the player may go away meanwhile, so the reference is
    // checked on each pass and the pointer is fetched again afterwards.
    while (videoPlayer && !videoPlayer->isPrepared())
        co_await NextFrame();
    player = videoPlayer.Get();
    if (!player) co_return;
    if (Image* image = rawImage.Get()) {
        image->texture = player->texture();
        // Undoes the transparency set in Awake, now that there is a picture to show.
        image->color.a = 1;
    }
    player->Play();
}

// Resumes only a prepared clip; one still being prepared is started by the waiting CoPlay.
void MenuVideoBackground::OnApplicationPause(bool paused) {
    VideoPlayer* player = videoPlayer.Get();
    if (!player) return;
    if (paused)
        player->Pause();
    else if (player->isPrepared())
        player->Play();
}

void MenuVideoBackground::odullureklamizle() {
    if (AdsManager* ads = AdsManager::Instance.Get()) ads->UI_ShowRewarded10();
}
