#pragma once
// SoundManager: the game's sounds by id, their groups and their playing instances.
//
// Owns: the registered sounds (id, source, group, loop, permanent and preload flags, a per-id
// volume), the groups by name, the playing instances, and the mix stage. The engine advances it
// once a frame; it then mixes that frame's block (when there is an output) and moves every
// playing instance on by the frame's length.
//
// Promises:
// - Timing comes from each sound's length alone, so an instance ends ("ended" on the instance)
//   on the same frame with a device, without one, or headless: the frame that mixes its last
//   block (the first advance at which its position reaches its length). A sound played from an
//   "ended" hearer is mixed from the next frame on, so one follows the other without a gap. Looping
//   sounds never end. An explicit stop sends nothing.
// - Gains: per-id volume x group volume (0 while muted) x instance volume, at most 1.5, applied
//   in our own mix stage with clipping. Group volumes are clamped to [0, the group's maximum]:
//   1 for "BGM" (and any other group), 1.5 for "SFX". Pans are clamped to [-1, 1].
// - pauseAll() pauses what plays; resumeAll() resumes exactly what pauseAll() paused;
//   stopAll() stops every instance, permanent sounds too.
// - "ended" is sent after every instance has moved on, in the order the instances started; a
//   sound played from a hearer starts moving on the next frame.
// - A missing id is a log line and an inert instance (never plays, never ends), not a crash.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundData.h"
#include "engine/core/Events.h"
#include "engine/core/Lifetime.h"
#include "engine/framework/FrameSystem.h"

namespace engine {

class AudioOutput;
class SoundManager;

constexpr double kMaxSoundGain = 1.5;

struct SoundOptions {
  std::string group = "SFX";
  bool loops = false;  // endless loop; otherwise plays once
  bool permanent = false;
  bool preload = false;
};

class SoundGroup {
 public:
  const std::string& name() const { return name_; }
  void setMute(bool on) { mute_ = on; }
  bool mute() const { return mute_; }
  // Clamped to [0, maxVolume()].
  void setVolume(double v);
  double volume() const { return volume_; }
  double maxVolume() const { return max_; }

 private:
  friend class SoundManager;
  SoundGroup(std::string name, double max) : name_(std::move(name)), max_(max) {}
  std::string name_;
  double max_;
  double volume_ = 1;
  bool mute_ = false;
};

class Sound;

class SoundInstance : public Object,
                      public EventDispatcher,
                      public std::enable_shared_from_this<SoundInstance> {
 public:
  static constexpr const char* kEnded = "ended";

  // Plays from `startMs` into the sound (a looping sound wraps it). Restarts when playing.
  void play(double startMs = 0);
  // Stops without "ended".
  void stop();
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }

  void setVolume(double v);
  double volume() const { return volume_; }
  // Clamped to [-1, 1]; takes effect on the next mixed block, also while playing.
  void setPan(double p);
  double pan() const { return pan_; }
  double positionMs() const;
  const std::string& id() const;
  // Per-id x group x instance, clamped to [0, 1.5].
  double gain() const;

  SoundInstance(const SoundInstance&) = delete;
  SoundInstance& operator=(const SoundInstance&) = delete;

 private:
  friend class SoundManager;
  friend class Sound;
  enum class State { Idle, Playing, Paused, Stopped };
  SoundInstance(SoundManager* mgr, std::shared_ptr<Sound> sound, LifeWatch mgrAlive)
      : mgr_(mgr), sound_(std::move(sound)), mgrAlive_(mgrAlive) {}

  SoundManager* mgr_;
  std::shared_ptr<Sound> sound_;  // null for the inert instance of a missing id
  LifeWatch mgrAlive_;
  State state_ = State::Idle;
  bool pausedByAll_ = false;
  int64_t position_ = 0;
  double volume_ = 1;
  double pan_ = 0;
};

class Sound : public std::enable_shared_from_this<Sound> {
 public:
  const std::string& id() const { return id_; }
  const SoundOptions& options() const { return opts_; }
  const SoundSource& source() const { return src_; }
  // Clamped to [0, 1.5]; later plays keep it (and playing instances follow it).
  void setVolume(double v);
  double volume() const { return volume_; }
  double lengthMs() const { return audio::msForSamples(lengthSamples()); }

  std::shared_ptr<SoundInstance> play(double volume = 1, double pan = 0);
  // An instance that does not play until its play(startMs).
  std::shared_ptr<SoundInstance> createInstance(double volume = 1, double pan = 0);

 private:
  friend class SoundManager;
  friend class SoundInstance;
  Sound(SoundManager* mgr, std::string id, SoundSource src, SoundOptions opts)
      : mgr_(mgr), id_(std::move(id)), src_(std::move(src)), opts_(std::move(opts)) {}
  int64_t lengthSamples() const;
  const SoundData* data();  // decoded on first need

  SoundManager* mgr_;
  std::string id_;
  SoundSource src_;
  SoundOptions opts_;
  double volume_ = 1;
  mutable int64_t length_ = -1;
  std::shared_ptr<const SoundData> data_;
};

class SoundManager : public FrameSystem {
 public:
  // With no output the manager is silent: nothing is decoded or mixed, timing is the same.
  explicit SoundManager(AudioOutput* output = nullptr);
  ~SoundManager() override;
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Adds or replaces the sound `id` (instances of a replaced one play on).
  void addSound(std::string_view id, SoundSource src, SoundOptions opts = {});
  bool hasSound(std::string_view id) const;
  // The sound, or null with a log line.
  std::shared_ptr<Sound> getSound(std::string_view id);
  // Plays `id` once (or looping, as registered); a missing id gives an inert instance.
  std::shared_ptr<SoundInstance> playSound(std::string_view id, double volume = 1, double pan = 0);
  void setVolume(std::string_view id, double v);
  double volume(std::string_view id) const;
  // Stops every instance of `id`, without "ended".
  void stopSound(std::string_view id);
  bool isPlaying(std::string_view id) const;

  // The group of that name (made on first use).
  SoundGroup& group(std::string_view name);

  void pauseAll();
  void resumeAll();
  void stopAll();
  // Instances playing or paused.
  size_t activeCount() const { return active_.size(); }
  bool silent() const { return output_ == nullptr; }
  // Sends the mix to `output` from now on (null: silent). Observed, not owned.
  void setOutput(AudioOutput* output) { output_ = output; }

  // Mixes and moves on by `dtMs` (the engine calls this once a frame).
  void advance(double dtMs) override;

 private:
  friend class SoundInstance;
  friend class Sound;
  void start(const std::shared_ptr<SoundInstance>& inst);
  std::shared_ptr<SoundInstance> inert();

  AudioOutput* output_;
  Lifetime life_;
  Mixer mixer_;
  std::vector<MixVoice> voices_;
  std::vector<int16_t> block_;
  std::map<std::string, std::shared_ptr<Sound>, std::less<>> sounds_;
  std::map<std::string, std::unique_ptr<SoundGroup>, std::less<>> groups_;
  std::vector<std::shared_ptr<SoundInstance>> active_;
};

}  // namespace engine
