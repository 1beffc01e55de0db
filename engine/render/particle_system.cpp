/*
 * Runs an effect's particles on the CPU and writes them out as coloured quads. Each update ages
 * and moves the live particles, drops the expired ones, then works out how many are due from the
 * rate and the bursts and hands that number to Emit. Drawing reads the same particle list and
 * reuses a prebuilt index list. Restart resets the emission clock but leaves live particles alone,
 * and play, stop and clear pass down the node tree from effect to effect.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/portable_math/portable_math.h"
#include "engine/scene/engine.h"

namespace eng {

// Empties the effect and sizes its pool. The quad indices depend only on a particle's slot, so
// they are built once here: slot 2 owns vertices 8 to 11 and gets 8, 9, 10, 8, 10, 11.
void ParticleSystem::SetMaxParticles(int count) {
    count = std::max(count, 0);
    poolMade_ = true;
    particles_.clear();
    particles_.shrink_to_fit();
    particles_.reserve(count);
    quadIndices_.clear();
    quadIndices_.reserve(static_cast<size_t>(count) * 6);
    for (int i = 0; i < count; ++i) {
        int a = i * 4;
        quadIndices_.insert(quadIndices_.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
    }
}

namespace {

// The nearest effects below `node`: each child's own, or for a child without one, those below it.
template <typename Fn>
void ForEachEffectBelow(const Node& node, Fn&& fn) {
    // The search stops at the first effect on each branch, because that effect's own Play, Stop or
    // Clear carries on below it; going deeper here would reach the lower ones twice.
    for (const auto& child : node.Children()) {
        if (auto* effect = child->GetComponent<ParticleSystem>()) {
            fn(*effect);
        } else {
            ForEachEffectBelow(*child, fn);
        }
    }
}

}  // namespace

template <typename Fn>
void ParticleSystem::ForEachChildEffect(Fn&& fn) const {
    ForEachEffectBelow(GetNode(), fn);
}

void ParticleSystem::Awake() {
    // A pool size set before Awake is kept.
    if (!poolMade_) {
        SetMaxParticles(kDefaultMaxParticles);
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Restart();
    }
}

void ParticleSystem::Restart() {
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // Simulate walks the bursts with one forward index, so they must be in time order.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Play() {
    Restart();
    ForEachChildEffect([](ParticleSystem& child) { child.Play(); });
}

void ParticleSystem::Stop() {
    emitting_ = false;
    ForEachChildEffect([](ParticleSystem& child) { child.Stop(); });
}

void ParticleSystem::Clear() {
    // Clearing keeps the vector's capacity, which is the pool size, and does not stop emission.
    particles_.clear();
    ForEachChildEffect([](ParticleSystem& child) { child.Clear(); });
}

bool ParticleSystem::IsAlive() const {
    if (emitting_ || !particles_.empty()) {
        return true;
    }
    bool alive = false;
    ForEachChildEffect([&](const ParticleSystem& child) { alive = alive || child.IsAlive(); });
    return alive;
}

Color ParticleSystem::ColorAt(float t) const {
    if (colorOverLife.empty()) {
        return Color::White();
    }
    if (t <= colorOverLife.front().time) {
        return colorOverLife.front().color;
    }
    // Expects keys in ascending time. With keys at 0.2 and 0.6, t = 0.3 blends a quarter of the
    // way to the second; past the last key its colour holds.
    for (size_t i = 1; i < colorOverLife.size(); ++i) {
        const ColorKey& a = colorOverLife[i - 1];
        const ColorKey& b = colorOverLife[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return colorOverLife.back().color;
}

void ParticleSystem::Emit(int count) {
    Random& random = GetEngine()->GetRandom();
    const Node& node = GetNode();
    const Vec3 origin = simulationSpace == Space::World ? node.Position() : Vec3(0, 0, 0);
    const Vec3 up = simulationSpace == Space::World ? node.Up() : Vec3(0, 1, 0);
    const float baseAngle = portable::Atan2(up.y, up.x);
    // The capacity is the particle limit: once the pool is full, the rest of `count` is dropped
    // rather than growing it.
    for (int i = 0; i < count && particles_.size() < particles_.capacity(); ++i) {
        float angle = baseAngle + glm::radians(random.Range(-spreadAngle, spreadAngle));
        Vec3 direction(portable::Cos(angle), portable::Sin(angle), 0);
        // The minimum lifetime keeps Draw's age / lifetime from dividing by zero.
        particles_.push_back({origin, direction * startSpeed, 0, std::max(startLifetime, 1e-3f)});
    }
}

void ParticleSystem::Update() {
    Simulate(GetEngine()->GetTime().deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    const Vec3 gravity(0, -9.81f * gravityModifier, 0);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before Emit runs, so their slots are free for this step's new ones.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) {
        return;
    }
    cycleTime_ += dt;
    // The fraction of a particle left over is carried to the next step: at 10 per second and dt =
    // 0.25, 2.5 are owed, 2 are emitted and 0.5 stays.
    emitDebt_ += rateOverTime * dt;
    int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    auto dueBursts = [&] {
        // Capping at `duration` keeps a burst timed after the cycle's end from firing.
        for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(cycleTime_, duration);
             ++nextBurst_) {
            due += bursts[nextBurst_].count;
        }
    };
    dueBursts();
    if (cycleTime_ >= duration) {
        if (looping && duration > 0) {
            // The overshoot counts towards the new cycle: with duration 1, a clock of 1.05 wraps
            // to 0.05, and bursts up to 0.05 fire in this same step.
            cycleTime_ = std::fmod(cycleTime_, duration);
            nextBurst_ = 0;
            dueBursts();
        } else {
            // What is already due is still emitted below.
            emitting_ = false;
        }
    }
    Emit(due);
}

void ParticleSystem::Draw(RenderSystem& system, const Mat4& world) {
    const size_t count = particles_.size();
    if (count == 0) {
        return;
    }
    auto out = system.AllocateWorld(static_cast<int>(count * 4),
                                    std::span<const int>(quadIndices_.data(), count * 6), nullptr,
                                    SortingLayer(system, GetNode()), OrderInLayer());
    for (size_t i = 0; i < count; ++i) {
        const Particle& p = particles_[i];
        float life = p.age / p.lifetime;
        float half = startSize * (1 + (endSizeFactor - 1) * life) * 0.5f;
        // Local particles follow the node's matrix, but the corner offsets are added afterwards,
        // so its rotation and scale don't turn or resize the squares.
        Vec3 center = simulationSpace == Space::World ? p.position : Vec3(world * Vec4(p.position, 1));
        Color color = ColorAt(life);
        out[i * 4 + 0] = {center + Vec3(-half, -half, 0), color, {0, 1}};
        out[i * 4 + 1] = {center + Vec3(half, -half, 0), color, {1, 1}};
        out[i * 4 + 2] = {center + Vec3(half, half, 0), color, {1, 0}};
        out[i * 4 + 3] = {center + Vec3(-half, half, 0), color, {0, 0}};
    }
}

}  // namespace eng
