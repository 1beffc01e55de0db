#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"

// The game's sounds, made from oscillators and noise instead of recorded files. Every clip is the same on
// every run: the noise comes from fixed seeds.
namespace eng::synth {

// How long each clip lasts, known before it is made.
inline constexpr float kShootSeconds = 0.35f;
inline constexpr float kBoom1Seconds = 1.2f;
inline constexpr float kBoom2Seconds = 1.8f;
inline constexpr float kBoom3Seconds = 0.8f;
inline constexpr float kUIClickSeconds = 0.06f;
inline constexpr float kUpgradeSeconds = 0.6f;
inline constexpr float kCoinSeconds = 0.4f;
inline constexpr float kBestRecordSeconds = 1.4f;
inline constexpr float kUnlockSeconds = 0.9f;
inline constexpr float kMusicSeconds = 16;

// "Shoot": a gun shot, a noise crack over a low thump, 0.35 s.
std::shared_ptr<const AudioClip> Shoot();
// "Boom1".."Boom3" for variant 1..3: a mid blast (1.2 s), a deep long one (1.8 s), a sharp crackling short
// one (0.8 s). Other variants give nullptr.
std::shared_ptr<const AudioClip> Explosion(int variant);
std::shared_ptr<const AudioClip> UIClick();     // "UIClick"
std::shared_ptr<const AudioClip> Upgrade();     // "Upgrade": a rising arpeggio
std::shared_ptr<const AudioClip> Coin();        // "Coin": two quick high notes
std::shared_ptr<const AudioClip> BestRecord();  // "BestRecord": a short fanfare ending on a chord
std::shared_ptr<const AudioClip> Unlock();      // "Unlock": a bell jingle
// "Music": eight bars at 120 beats a minute (16 s) of bass, chords, melody and light drums, made to loop.
std::shared_ptr<const AudioClip> Music();

// All of the above, once per process. A clip's samples are made the first time they are asked for (its
// length is known at once), so a game that plays no sound, or has no device to play it on, makes none.
const AudioClipLibrary& GameClips();

}  // namespace eng::synth
