#pragma once
// AudioClip and AudioSource: the engine's sound. Headless, nothing sounds: a clip is
// its name and length, and a source keeps its settings, its play state and a record of
// every call made on it with the frame time of the call, which tests read.
//
// A clip asset is a JSON settings file: {"name": "Bgm_Home", "length": 92.5}.
// A source plays its own clip (Play, Pause, UnPause, Stop) and, beside it, any number
// of one-shots (PlayOneShot), which Stop also cuts. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Component.h"

namespace plat {

struct AudioClip {
  std::string name;
  /// Seconds of one play.
  float length = 0.0f;
};

void from_json(const nlohmann::json& j, AudioClip& clip);

/// What was called on a source.
enum class AudioCallKind { Play, Pause, UnPause, Stop, PlayOneShot };

struct AudioCall {
  AudioCallKind kind = AudioCallKind::Play;
  /// The clip played: the source's clip, or the one-shot's (null when none).
  std::shared_ptr<const AudioClip> clip;
  /// The one-shot's volume scale; 1 for the other calls.
  float volumeScale = 1.0f;
  /// The source's volume and mute flag at the call.
  float volume = 1.0f;
  bool mute = false;
  /// Scaled game time (Time::time()) and frame of the call.
  double time = 0;
  std::int64_t frame = 0;
};

class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  /// A clone has the same settings and clip, is stopped and has no record.
  AudioSource(const AudioSource& other);

  // --- settings --------------------------------------------------------------------------------
  [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const noexcept { return clip_; }
  /// Sets the clip; a playing source stops.
  void set_clip(std::shared_ptr<const AudioClip> clip);
  [[nodiscard]] float volume() const noexcept { return volume_; }
  /// Clamped to 0..1, as the engine does.
  void set_volume(float volume) noexcept;
  [[nodiscard]] bool mute() const noexcept { return mute_; }
  void set_mute(bool mute) noexcept { mute_ = mute; }
  bool loop = false;

  // --- playing ---------------------------------------------------------------------------------
  /// Plays the clip from the play position.
  void Play();
  /// Holds the clip where it stands.
  void Pause();
  /// Resumes a paused clip.
  void UnPause();
  /// Stops the clip (the position goes back to 0) and every one-shot.
  void Stop();
  /// Plays `clip` once beside the source's own clip, at the source's volume × volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);

  /// True while the clip plays (not paused, not past its end unless looping).
  [[nodiscard]] bool isPlaying() const;
  /// Seconds into the clip.
  [[nodiscard]] float time() const;
  /// Sets the play position (clamped to the clip's length).
  void set_time(float seconds);

  // --- record ---------------------------------------------------------------------------------
  [[nodiscard]] const std::vector<AudioCall>& calls() const noexcept { return calls_; }
  /// Forgets the record (keeping its room, so a warm source records without allocating).
  void ClearCalls() noexcept { calls_.clear(); }

 private:
  enum class State { Stopped, Playing, Paused };
  void Record(AudioCallKind kind, std::shared_ptr<const AudioClip> clip, float volumeScale);
  [[nodiscard]] float Position(double now) const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool mute_ = false;
  State state_ = State::Stopped;
  double startedAt_ = 0;  // Time::time() when position 0 would have played
  float heldAt_ = 0.0f;   // the position while stopped or paused
  std::vector<AudioCall> calls_;
};

}  // namespace plat
