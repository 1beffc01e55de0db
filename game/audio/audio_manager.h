#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/math.h"
#include "game/flow/current_instance.h"

namespace rr {

// Plays pooled one-shot sounds: spawns the sound's object, starts its source and has the pool take it back
// when the clip has played. Nothing is spawned while sound is switched off.
class AudioManager : public eng::Behaviour {
  public:
    static inline AudioManager* _instance = nullptr;

    void Awake() override { current_.Take(); }
    void OnDestroy() override { current_.Release(); }

    void Spawn2DAudio(const std::string& strPoolname);
    // Kept as spelled: shared names, with vecPostion below, see docs/glossary.md.
    void Spawn2DAudioSetDelTime(const std::string& strPoolname, float fDelTime);
    void Spawn3DAudio(const std::string& strPoolname, const eng::Vec3& vecPostion);

  private:
    // Steps 1-3 of every spawn: the switch, the spawn and the start; nullptr when nothing was spawned.
    eng::Node* SpawnAndPlay(const std::string& strPoolname, const eng::Vec3& position);
    CurrentInstance<AudioManager> current_{_instance, *this};
};

}  // namespace rr
