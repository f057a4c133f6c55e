/*
 * Keeps sounds by id and, once a frame, mixes what is playing into one block and moves the playing
 * positions on. A play call goes from the manager to a Sound, which makes a SoundInstance, and the
 * instance enters itself in active_. Pausing and stopping only change an instance's state;
 * advance() acts on it, dropping stopped instances, mixing, moving positions and then sending the
 * end events. Positions and lengths are counted in sample frames. An instance may outlive the
 * manager, so play() and gain() check a life watch before they touch it.
 */
#include "engine/audio/SoundManager.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
double clampGain(double v) {
  return std::clamp(v, 0.0, kMaxSoundGain);
}
}  // namespace

// ---- SoundGroup --------------------------------------------------------------------------

void SoundGroup::setVolume(double v) {
  volume_ = std::clamp(v, 0.0, max_);
}

// ---- Sound -------------------------------------------------------------------------------

void Sound::setVolume(double v) {
  volume_ = clampGain(v);
}

int64_t Sound::lengthSamples() const {
  if (length_ < 0) {
    // A given length is trusted without decoding, and timing follows it even if the samples
    // differ. Otherwise the decoded frames are counted. Either way length_ caches the result.
    if (src_.lengthMs >= 0)
      length_ = audio::samplesForMs(src_.lengthMs);
    else
      length_ = const_cast<Sound*>(this)->data()->frames();
  }
  return length_;
}

const SoundData* Sound::data() {
  // Decoded once and shared by all instances of this sound. A failed decode also yields a
  // non-null, empty result, so it is not tried again.
  if (!data_) data_ = decodeSource(src_);
  return data_.get();
}

std::shared_ptr<SoundInstance> Sound::createInstance(double volume, double pan) {
  // The constructor is private, which rules out make_shared. The instance shares ownership of the
  // Sound, so it can play on after the id is replaced.
  auto inst = std::shared_ptr<SoundInstance>(
      new SoundInstance(mgr_, shared_from_this(), mgr_->life_.watch()));
  inst->setVolume(volume);
  inst->setPan(pan);
  return inst;
}

std::shared_ptr<SoundInstance> Sound::play(double volume, double pan) {
  auto inst = createInstance(volume, pan);
  inst->play();
  return inst;
}

// ---- SoundInstance -----------------------------------------------------------------------

void SoundInstance::play(double startMs) {
  if (!sound_ || !mgrAlive_.alive()) return;
  const int64_t len = sound_->lengthSamples();
  int64_t pos = audio::samplesForMs(std::max(0.0, startMs));
  // A looping start wraps: with length 1000, position 2500 becomes 500. The length check avoids a
  // modulo by zero. A one-shot start beyond the end is kept and ends at the next advance.
  if (sound_->opts_.loops && len > 0) pos %= len;
  position_ = pos;
  pausedByAll_ = false;
  // Must be read before the state changes. Playing and paused instances are already in active_; a
  // stopped one may linger there until the next advance, which is why start() looks for it first.
  const bool wasActive = state_ == State::Playing || state_ == State::Paused;
  state_ = State::Playing;
  if (!wasActive) mgr_->start(shared_from_this());
}

void SoundInstance::stop() {
  // The instance stays in active_ until the next advance, so stopSound() and stopAll() can call
  // this while walking that list.
  if (state_ == State::Playing || state_ == State::Paused) state_ = State::Stopped;
  pausedByAll_ = false;
}

void SoundInstance::setVolume(double v) {
  volume_ = clampGain(v);
}
void SoundInstance::setPan(double p) {
  pan_ = std::clamp(p, -1.0, 1.0);
}
double SoundInstance::positionMs() const {
  return audio::msForSamples(position_);
}

const std::string& SoundInstance::id() const {
  static const std::string none;
  return sound_ ? sound_->id_ : none;
}

double SoundInstance::gain() const {
  if (!sound_ || !mgrAlive_.alive()) return 0;
  const SoundGroup& g = mgr_->group(sound_->opts_.group);
  if (g.mute()) return 0;
  // In SFX the three factors can reach 1.5 x 1.5 x 1.5 = 3.375, so the product is clamped again.
  // It is worked out for each block, so volume changes reach sounds already playing.
  return clampGain(sound_->volume_ * g.volume() * volume_);
}

// ---- SoundManager ------------------------------------------------------------------------

SoundManager::SoundManager(AudioOutput* output) : output_(output) {
  // Groups are made with a maximum of 1, so SFX has to be raised here; its volume still starts at
  // 1.
  group("SFX").max_ = kMaxSoundGain;
  group("BGM");
}

SoundManager::~SoundManager() = default;

// An unknown name makes a group with volume and maximum 1. Groups are not removed while the
// manager lives, so the reference stays valid that long.
SoundGroup& SoundManager::group(std::string_view name) {
  auto it = groups_.find(name);
  if (it == groups_.end())
    it = groups_
             .emplace(std::string(name),
                      std::unique_ptr<SoundGroup>(new SoundGroup(std::string(name), 1.0)))
             .first;
  return *it->second;
}

void SoundManager::addSound(std::string_view id, SoundSource src, SoundOptions opts) {
  group(opts.group);
  const bool preload = opts.preload;
  auto s =
      std::shared_ptr<Sound>(new Sound(this, std::string(id), std::move(src), std::move(opts)));
  // Without an output, preloading is skipped and the sound waits until its samples are needed.
  if (preload && output_) s->data();
  sounds_.insert_or_assign(std::string(id), std::move(s));
}

bool SoundManager::hasSound(std::string_view id) const {
  return sounds_.count(id) > 0;
}

std::shared_ptr<Sound> SoundManager::getSound(std::string_view id) {
  auto it = sounds_.find(id);
  if (it == sounds_.end()) {
    log("audio: no sound '", id, "'");
    return nullptr;
  }
  return it->second;
}

// Lets playSound() return non-null for a missing id. With no sound, play() returns early and the
// instance stays Idle.
std::shared_ptr<SoundInstance> SoundManager::inert() {
  return std::shared_ptr<SoundInstance>(new SoundInstance(this, nullptr, life_.watch()));
}

std::shared_ptr<SoundInstance> SoundManager::playSound(std::string_view id, double volume,
                                                       double pan) {
  auto s = getSound(id);
  if (!s) return inert();
  return s->play(volume, pan);
}

void SoundManager::setVolume(std::string_view id, double v) {
  if (auto s = getSound(id)) s->setVolume(v);
}

double SoundManager::volume(std::string_view id) const {
  auto it = sounds_.find(id);
  return it == sounds_.end() ? 0.0 : it->second->volume();
}

void SoundManager::stopSound(std::string_view id) {
  // Matches the id, not the Sound object, so instances of a replaced sound stop too.
  for (auto& i : active_)
    if (i->id() == id) i->stop();
}

bool SoundManager::isPlaying(std::string_view id) const {
  for (const auto& i : active_)
    if (i->isPlaying() && i->id() == id) return true;
  return false;
}

void SoundManager::pauseAll() {
  for (auto& i : active_)
    if (i->state_ == SoundInstance::State::Playing) {
      i->state_ = SoundInstance::State::Paused;
      // Marks what resumeAll() may wake; play() and stop() clear the mark.
      i->pausedByAll_ = true;
    }
}

void SoundManager::resumeAll() {
  for (auto& i : active_)
    if (i->state_ == SoundInstance::State::Paused && i->pausedByAll_) {
      i->state_ = SoundInstance::State::Playing;
      i->pausedByAll_ = false;
    }
}

void SoundManager::stopAll() {
  for (auto& i : active_) i->stop();
}

void SoundManager::start(const std::shared_ptr<SoundInstance>& inst) {
  // Moves on from the next advance: a sound started during a frame is heard from that frame's
  // block on and ends after its length in whole frames.
  if (std::find(active_.begin(), active_.end(), inst) == active_.end()) active_.push_back(inst);
}

void SoundManager::advance(double dtMs) {
  // A 60 Hz frame gives 735. Negative time counts as zero and moves nothing.
  const int64_t n = std::max<int64_t>(0, audio::samplesForMs(dtMs));
  std::erase_if(active_, [](const std::shared_ptr<SoundInstance>& i) {
    return i->state_ == SoundInstance::State::Stopped || i->state_ == SoundInstance::State::Idle;
  });
  if (output_ && n > 0) {
    voices_.clear();
    for (auto& i : active_) {
      if (i->state_ != SoundInstance::State::Playing) continue;
      const double g = i->gain();
      // Muted or zero-gain instances skip the mix, and with it the decode in data(), but the
      // second loop still moves them on.
      if (g <= 0) continue;
      MixVoice v;
      // A bare pointer: the instance in active_ keeps the Sound, and so the samples, alive during
      // the mix.
      v.data = i->sound_->data();
      v.position = i->position_;
      v.loop = i->sound_->opts_.loops;
      float l, r;
      panGains(i->pan_, l, r);
      v.gainLeft = static_cast<float>(g) * l;
      v.gainRight = static_cast<float>(g) * r;
      voices_.push_back(v);
    }
    // Counted in single samples: 735 frames need 1470 entries. A block is submitted even when
    // there are no voices.
    block_.resize(static_cast<size_t>(n) * audio::kChannels);
    mixer_.mix(voices_, static_cast<size_t>(n), block_.data());
    output_->submit(block_.data(), static_cast<size_t>(n));
  }
  // Events wait until both the loop and the erase are done, because a hearer may play a sound, and
  // start() then appends to active_, which could invalidate a running loop. The list also keeps
  // each ended instance alive through its event.
  std::vector<std::shared_ptr<SoundInstance>> ended;
  for (auto& i : active_) {
    if (i->state_ != SoundInstance::State::Playing) continue;
    const int64_t len = i->sound_->lengthSamples();
    // Moves only after mixing, since the voices needed the position at the start of the block.
    i->position_ += n;
    if (i->sound_->opts_.loops) {
      // With length 500, position 450 plus 735 gives 1185 and wraps to 185, so a block longer than
      // the sound is handled.
      if (len > 0) i->position_ %= len;
    } else if (i->position_ >= len) {
      i->position_ = len;
      i->state_ = SoundInstance::State::Stopped;
      ended.push_back(i);
    }
  }
  std::erase_if(active_, [](const std::shared_ptr<SoundInstance>& i) {
    return i->state_ == SoundInstance::State::Stopped;
  });
  for (auto& i : ended) i->dispatchEvent(SoundInstance::kEnded);
}

}  // namespace engine
