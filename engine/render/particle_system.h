#pragma once

#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"

namespace eng {

// Square particles emitted from the node along its up (+y) axis within a spread angle in the xy-plane,
// simulated in the frame update with the scaled frame time. Particles live in a pool of `maxParticles`
// made once, so emitting allocates nothing.
class ParticleSystem : public Behaviour, public Renderer {
  public:
    static std::span<const SceneField<ParticleSystem>> SceneFields();

    enum class Space { World, Local };
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 0;

        static std::span<const SceneField<Burst>> SceneFields();
    };
    struct ColorKey {
        float time = 0;  // 0..1 of a particle's life
        Color color;

        static std::span<const SceneField<ColorKey>> SceneFields();
    };

    // Settings; change them while stopped.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 5;
    float spreadAngle = 25;  // half-angle of the emission cone, degrees
    float startSize = 0.5f;
    float endSizeFactor = 1;    // size at the end of life, as a factor of the start size
    float gravityModifier = 0;  // times 9.81 m/s^2 downwards
    float rateOverTime = 10;    // particles per second while emitting
    std::vector<Burst> bursts;
    std::vector<ColorKey> colorOverLife{{0, Color::White()}, {1, Color::White()}};
    Space simulationSpace = Space::World;

    int MaxParticles() const { return static_cast<int>(particles_.capacity()); }
    void SetMaxParticles(int count);

    // Play, Stop and Clear act on the child effects too.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Clear();
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Emitting, or particles left, here or in a child effect.
    bool IsAlive() const;
    // Emits `count` particles now.
    void Emit(int count);

    Color ColorAt(float lifeFraction) const;

    void Awake() override;
    // With playOnAwake, every enable starts the effect anew (pooled effects replay when spawned).
    void OnEnable() override;
    void Update() override;
    void Draw(RenderSystem& system, const Mat4& world) override;
    void OnOriginShift(const Vec3& by) override;

  private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
    };
    static constexpr int kDefaultMaxParticles = 1000;

    template <typename Fn>
    void ForEachChildEffect(Fn&& fn) const;
    void Restart();
    void Simulate(float dt);

    std::vector<Particle> particles_;
    std::vector<int> quadIndices_;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    size_t nextBurst_ = 0;
    bool emitting_ = false;
    bool poolMade_ = false;
};

}  // namespace eng
