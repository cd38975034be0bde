/*
 * Drives a clip through a set of state flags: requests to prepare or start are only recorded, and
 * Update carries them out by opening the decoder, starting playback and then moving the clock.
 * Advance compares that clock with frame times, keeping one frame on show and at most one decoded
 * ahead, and ShowCurrent converts the frame on show into the texture. Stop clears the flags and
 * drops the decoder, and Fail goes through Stop, so a method that has called Fail must return
 * without using decoder_ again.
 */
#include "engine/media/VideoPlayer.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/media/VideoDecoder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace engine {

ENGINE_COMPONENT(VideoPlayer) {
    type.Field("clip", &VideoPlayer::clip);
    type.Field("playOnAwake", &VideoPlayer::playOnAwake);
    type.Field("isLooping", &VideoPlayer::isLooping);
    type.Field("skipOnDrop", &VideoPlayer::skipOnDrop);
    type.Field("playbackSpeed", &VideoPlayer::playbackSpeed);
    type.Field("targetImage", &VideoPlayer::targetImage);
    type.Field("audioSource", &VideoPlayer::audioSource);
    type.Operation("Play", &VideoPlayer::Play);
    type.Operation("Pause", &VideoPlayer::Pause);
    type.Operation("Stop", &VideoPlayer::Stop);
    type.Operation("Prepare", &VideoPlayer::Prepare);
}

namespace {
// Slack for sums of exact frame steps (1/60 s x 60) against frame times.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Defined here rather than in the header because the unique_ptr member needs the full VideoDecoder
// type to delete it, and the header only forward-declares that type.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

int64_t VideoPlayer::frameCount() const {
    if (!decoder_) return 0;
    // Rounds to the nearest whole frame: 10 s at 29.97 frames a second is 299.7, reported as 300.
    return static_cast<int64_t>(std::llround(decoder_->info().durationSeconds * decoder_->info().frameRate));
}

double VideoPlayer::frameRate() const {
    return decoder_ ? decoder_->info().frameRate : 0;
}

double VideoPlayer::length() const {
    return decoder_ ? decoder_->info().durationSeconds : 0;
}

int VideoPlayer::width() const {
    return texture_ ? texture_->width() : 0;
}

int VideoPlayer::height() const {
    return texture_ ? texture_->height() : 0;
}

void VideoPlayer::Prepare() {
    // Compares the clip object that was prepared with the one assigned now, so a changed clip is
    // noticed here and not at the assignment.
    if (prepared_ && preparedClip_ == clip.Shared()) return;
    if (prepared_) {
        // Another clip: start over with it, keeping a play that was asked for.
        const bool play = playRequested_;
        Stop();
        playRequested_ = play;
    }
    prepareRequested_ = true;
}

void VideoPlayer::Play() {
    if (paused_) {
        paused_ = false;
        if (AudioSource* speaker = Speaker(); speaker && audioClip_) speaker->UnPause();
        return;
    }
    if (playing_) return;
    playRequested_ = true;
    // When this clip is already prepared the call does nothing, and the next Update goes straight
    // to StartPlayback.
    Prepare();
}

void VideoPlayer::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (AudioSource* speaker = Speaker(); speaker && audioClip_) speaker->Pause();
}

void VideoPlayer::Stop() {
    // A speaker that has since been given another clip is left playing it. texture_ and audioClip_
    // survive a Stop, so the last picture stays available.
    if (AudioSource* speaker = Speaker(); speaker && audioClip_ && speaker->clip.Shared() == audioClip_)
        speaker->Stop();
    decoder_.reset();
    preparedClip_.reset();
    prepared_ = prepareRequested_ = playRequested_ = playing_ = paused_ = ended_ = false;
    // Forgotten as well, so that returning from the background does not start a player that was
    // stopped meanwhile.
    pausedByApplication_ = false;
    hasPending_ = false;
    clock_ = 0;
    frame_ = -1;
}

void VideoPlayer::Start() {
    if (playOnAwake) Play();
}

AudioSource* VideoPlayer::Speaker() const {
    if (AudioSource* s = audioSource.Get()) return s;
    return IsAttached() ? GetComponent<AudioSource>() : nullptr;
}

void VideoPlayer::Fail(const std::string& why) {
    const std::string name = clip ? clip->name() : std::string("(no clip)");
    Log::Error("[Video] " + name + ": " + why);
    Stop();
    OnErrorReceived.Raise(why);
}

bool VideoPlayer::DoPrepare() {
    // Cleared before anything can fail, so a bad clip is tried once and not again in every Update.
    prepareRequested_ = false;
    if (!clip) {
        Fail("no clip to play");
        return false;
    }
    std::string error;
    decoder_ = VideoDecoder::Open(clip->bytes(), error);
    if (!decoder_) {
        Fail(error);
        return false;
    }
    const VideoInfo& info = decoder_->info();
    frameDuration_ = 1.0 / info.frameRate;
    double pts = 0;
    if (!decoder_->DecodeNext(pts)) {
        Fail(decoder_->error().empty() ? std::string("the clip has no frames") : decoder_->error());
        return false;
    }
    decoder_->Promote();
    currentPts_ = pts;
    frame_ = 0;
    hasPending_ = false;
    clock_ = 0;
    // A texture of the right size is reused, so whoever already holds it sees the new clip too.
    if (!texture_ || texture_->width() != info.width || texture_->height() != info.height)
        texture_ = std::make_shared<Texture>(info.width, info.height, Color::Black());
    ShowCurrent();
    if (Image* image = targetImage.Get()) image->texture = texture_;
    audioClip_.reset();
    if (info.hasAudio) {
        std::string audioError;
        if (std::optional<PcmData> pcm = decoder_->DecodeAudio(audioError)) {
            audioClip_ = AudioClip::Create(clip->name(), std::move(*pcm));
        } else {
            Log::Warning("[Video] " + clip->name() + ": its sound cannot be played (" + audioError + ")");
        }
    }
    preparedClip_ = clip.Shared();
    prepared_ = true;
    // Raised once prepared_ and preparedClip_ are set, so a handler may call Play and have
    // playback start in this same Update.
    OnPrepareCompleted.Raise(*this);
    return true;
}

void VideoPlayer::ShowCurrent() {
    // If the conversion fails, the texture keeps the picture it had.
    if (decoder_->ConvertCurrent(scratch_))
        texture_->SwapPixels(decoder_->info().width, decoder_->info().height, scratch_);
}

void VideoPlayer::RestartAudio(double at) {
    AudioSource* speaker = Speaker();
    if (!speaker || !audioClip_) return;
    speaker->clip = AssetRef<AudioClip>(audioClip_);
    speaker->loop = isLooping;
    speaker->Play();
    // After a wrap the clock is rarely exactly 0; the sound skips the same overshoot to stay in
    // step with the picture.
    if (at > 0) speaker->SetTime(static_cast<float>(at));
    if (paused_) speaker->Pause();
}

void VideoPlayer::StartPlayback() {
    playRequested_ = false;
    if (ended_) {
        // Played once to the end: start over.
        if (!decoder_->Rewind()) {
            Fail(decoder_->error());
            return;
        }
        double pts = 0;
        if (!decoder_->DecodeNext(pts)) {
            Fail("the clip has no frames");
            return;
        }
        decoder_->Promote();
        currentPts_ = pts;
        frame_ = 0;
        hasPending_ = false;
        clock_ = 0;
        ShowCurrent();
        ended_ = false;
    }
    playing_ = true;
    paused_ = false;
    RestartAudio(clock_);
}

// Shows the newest frame that is due. At 30 frames a second with frame 0 on show and the clock at
// 0.1 s, the frames at 0.033, 0.067 and 0.1 s are promoted in turn, only the last is converted,
// and the one at 0.133 s stays pending for a later call.
void VideoPlayer::Advance(bool& reachedEnd) {
    bool advanced = false;
    int wraps = 0;
    for (;;) {
        if (!hasPending_) {
            if (decoder_->DecodeNext(pendingPts_)) {
                hasPending_ = true;
            } else {
                // DecodeNext returns false both for the end of the stream and for a failure; only
                // the error text tells them apart.
                if (!decoder_->error().empty()) {
                    Fail(decoder_->error());
                    return;
                }
                // The last frame also gets its full time: in a 30-frame clip at 30 frames a second
                // it starts at 0.967 s, so the end is at 1.0 s.
                const double end = currentPts_ + frameDuration_;
                if (clock_ + kTimeEpsilon < end) break;  // the last frame is still on show
                reachedEnd = true;
                if (!isLooping || ++wraps > 2) {
                    playing_ = false;
                    // Makes the next Play rewind the open decoder instead of preparing again.
                    ended_ = true;
                    break;
                }
                if (!decoder_->Rewind()) {
                    Fail(decoder_->error());
                    return;
                }
                // Carries the overshoot into the next round: a clock of 1.01 s with the end at 1.0
                // s goes on at 0.01 s.
                clock_ = std::max(0.0, clock_ - end);
                // The first frame is promoted again after the rewind, and that increment brings
                // the index to 0.
                frame_ = -1;
                RestartAudio(clock_);
                continue;
            }
        }
        if (pendingPts_ > clock_ + kTimeEpsilon) break;
        decoder_->Promote();
        currentPts_ = pendingPts_;
        hasPending_ = false;
        ++frame_;
        advanced = true;
        if (!skipOnDrop) break;
    }
    if (advanced) ShowCurrent();
}

void VideoPlayer::Update() {
    if (prepareRequested_ && !DoPrepare()) return;
    // Checked again because a handler of OnPrepareCompleted may have called Stop.
    if (!prepared_) return;
    if (playRequested_) {
        StartPlayback();
        if (!prepared_) return;
        // The first frame shows for its full time: the clock starts next frame.
        return;
    }
    if (!playing_ || paused_) return;
    // A negative speed holds the clock still instead of running it backwards; at speed 2 a 1/60 s
    // step moves it by 1/30 s.
    clock_ += static_cast<double>(Time::unscaledDeltaTime()) * std::max(0.0f, playbackSpeed);
    bool reachedEnd = false;
    Advance(reachedEnd);
    // Raised after Advance has finished with the decoder, so a handler may call Stop.
    if (reachedEnd) OnLoopPointReached.Raise(*this);
}

void VideoPlayer::OnEnable() {
    if (playing_ && !paused_)
        if (AudioSource* speaker = Speaker(); speaker && audioClip_) speaker->UnPause();
}

void VideoPlayer::OnDisable() {
    // Silences the sound without setting paused_, so OnEnable can tell this from a pause the
    // caller asked for.
    if (playing_ && !paused_)
        if (AudioSource* speaker = Speaker(); speaker && audioClip_) speaker->Pause();
}

void VideoPlayer::OnDestroy() {
    decoder_.reset();
}

void VideoPlayer::OnApplicationPause(bool paused) {
    if (paused) {
        if (isPlaying()) {
            Pause();
            // Remembers that the pause came from here, so a player the user had already paused
            // stays paused on return.
            pausedByApplication_ = true;
        }
    } else if (pausedByApplication_) {
        pausedByApplication_ = false;
        Play();
    }
}

}  // namespace engine
