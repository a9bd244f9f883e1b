/*
 * Stands in for a sound device until Open creates the real one, then forwards to it. Before that,
 * calls only change recorded state: clip copies, one pending sound per channel, volumes and one
 * music stream. Open replays this state in dependency order, clips first, then volumes, then
 * sounds and music. Clip ids given out earlier stay valid afterwards, because callers keep this
 * class's ids and clips_ maps them to the device's.
 */
#include "engine/audio/LateAudio.h"

#include <algorithm>

namespace engine {

// There is at least one channel even when the request asks for none. volumes_ takes its size from
// started_, so started_ must stay declared before it.
LateAudio::LateAudio(const AudioRequest& request)
    : request_(request),
      started_(static_cast<size_t>(std::max(request.channels, 1))),
      volumes_(started_.size(), 1.f) {}

void LateAudio::OpenInstalled() {
    if (auto* late = dynamic_cast<LateAudio*>(&Audio::Device())) late->Open();
}

void LateAudio::Open() {
    if (device_) return;
    device_ = OpenAudio(request_);
    for (Clip& c : clips_)
        if (c.copy) {
            c.device = device_->LoadClip(*c.copy);
            c.copy.reset();
        }
    // Volumes go over before anything starts, so no sound begins at the device's default level.
    device_->SetMasterVolume(master_);
    device_->SetMusicVolume(music_);
    for (size_t c = 0; c < volumes_.size(); ++c)
        device_->SetChannelVolume(static_cast<int>(c), volumes_[c]);
    // Pending sounds hold this class's ids, so each is translated: id 3 is looked up in clips_[2],
    // whose device id was filled in above.
    for (size_t c = 0; c < started_.size(); ++c)
        if (const ClipId clip = started_[c].clip; clip != 0)
            device_->Play(clips_[clip - 1].device, static_cast<int>(c), started_[c].loops);
    if (stream_) device_->PlayMusic(std::move(stream_));
    // The pending sounds now belong to the device; with the list empty, FreeClip finds nothing
    // here to cancel.
    started_.clear();
    stream_.reset();
}

int LateAudio::channelCount() const {
    return device_ ? device_->channelCount() : static_cast<int>(started_.size());
}

ClipId LateAudio::LoadClip(const AudioClip& clip) {
    Clip c;
    if (device_) {
        c.device = device_->LoadClip(clip);
        if (c.device == 0) return 0;
    } else {
        // A clip with nothing to play has no id. Samples made on demand are made when the device
        // opens, after the first frame: a copy of the clip keeps how.
        if (!clip.prepared() && !clip.make) return 0;
        c.copy = std::make_unique<AudioClip>(clip);
    }
    // The id is the size after the push, so the first clip gets 1 and 0 stays free to mean no
    // clip.
    clips_.push_back(std::move(c));
    return static_cast<ClipId>(clips_.size());
}

void LateAudio::FreeClip(ClipId clip) {
    if (clip == 0 || clip > clips_.size()) return;
    Clip& c = clips_[clip - 1];
    if (device_ && c.device != 0) device_->FreeClip(c.device);
    // A pending sound of this clip is dropped, otherwise Open would try to start a clip that is
    // gone.
    for (Started& s : started_)
        if (s.clip == clip) s = {};
    // The slot is emptied but not erased: erasing it would shift the later clips and make their
    // ids point at the wrong ones.
    c = {};
}

int LateAudio::Play(ClipId clip, int channel, int loops) {
    if (clip == 0 || clip > clips_.size()) return -1;
    if (device_) return device_->Play(clips_[clip - 1].device, channel, loops);
    // Before Open, a slot without a copy is a freed clip.
    if (!clips_[clip - 1].copy) return -1;
    if (channel >= channelCount()) return -1;
    // A negative channel asks for the first one with nothing pending. Time does not pass for
    // pending sounds, so a channel stays taken until it is stopped or its clip is freed. With 0
    // and 1 taken, 2 is chosen; with all taken, the play is refused.
    if (channel < 0) {
        auto free = std::find_if(started_.begin(), started_.end(),
                                 [](const Started& s) { return s.clip == 0; });
        if (free == started_.end()) return -1;
        channel = static_cast<int>(free - started_.begin());
    }
    started_[static_cast<size_t>(channel)] = {clip, loops};
    return channel;
}

void LateAudio::Stop(int channel) {
    if (device_) return device_->Stop(channel);
    // A negative channel means all of them.
    if (channel < 0)
        std::fill(started_.begin(), started_.end(), Started{});
    else if (channel < channelCount())
        started_[static_cast<size_t>(channel)] = {};
}

bool LateAudio::IsPlaying(int channel) const {
    if (device_) return device_->IsPlaying(channel);
    return channel >= 0 && channel < channelCount() &&
           started_[static_cast<size_t>(channel)].clip != 0;
}

void LateAudio::SetChannelVolume(int channel, float volume) {
    if (device_) return device_->SetChannelVolume(channel, volume);
    if (channel >= 0 && channel < channelCount())
        volumes_[static_cast<size_t>(channel)] = std::clamp(volume, 0.f, 1.f);
}

float LateAudio::channelVolume(int channel) const {
    if (device_) return device_->channelVolume(channel);
    return channel >= 0 && channel < channelCount() ? volumes_[static_cast<size_t>(channel)] : 0.f;
}

void LateAudio::SetMasterVolume(float volume) {
    if (device_) return device_->SetMasterVolume(volume);
    master_ = std::clamp(volume, 0.f, 1.f);
}

float LateAudio::masterVolume() const {
    return device_ ? device_->masterVolume() : master_;
}

void LateAudio::PlayMusic(std::unique_ptr<MusicStream> stream) {
    if (device_) return device_->PlayMusic(std::move(stream));
    // Only the latest stream is kept; the one it replaces is destroyed unplayed, and a null stream
    // leaves no music pending.
    stream_ = std::move(stream);
}

void LateAudio::StopMusic() {
    if (device_) return device_->StopMusic();
    stream_.reset();
}

bool LateAudio::IsMusicPlaying() const {
    return device_ ? device_->IsMusicPlaying() : stream_ != nullptr;
}

void LateAudio::SetMusicVolume(float volume) {
    if (device_) return device_->SetMusicVolume(volume);
    music_ = std::clamp(volume, 0.f, 1.f);
}

float LateAudio::musicVolume() const {
    return device_ ? device_->musicVolume() : music_;
}

}  // namespace engine
