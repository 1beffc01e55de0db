/*
 * Throws a number of round particles from the widget's centre and draws them until their lifetime
 * is over. Play picks a random velocity and scale per particle and notes the start time; Draw then
 * computes positions, colour and size directly from the age, so no state advances between frames.
 * Loading ends in CheckBurst, which calls Reserve once the count is known to be valid.
 */
#include "game/ui/ui_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/io/scene_fields.h"
#include "engine/portable_math/portable_math.h"
#include "engine/scene/engine.h"

namespace rr {

// Builds a full burst of circles once and clears it, counting on the mesh to keep its storage. The
// clamp matters because a negative count would turn into a huge size_t.
void UIBurst::Reserve() {
    const int capacity = std::max(count, 0);
    particles_.reserve(static_cast<size_t>(capacity));
    for (int i = 0; i < capacity; ++i) {
        eng::AppendCircle(mesh_, {}, 1, GetColor());
    }
    mesh_.Clear();
}

void UIBurst::Play() {
    eng::Engine* engine = GetEngine();
    if (!engine) {
        return;
    }
    // Every particle takes three draws from the engine's generator, so changing count also shifts
    // what its later users get.
    eng::Random& random = engine->GetRandom();
    particles_.clear();
    for (int i = 0; i < count; ++i) {
        const float angle = random.Range(0.0f, 6.2831853f);
        // At the default speed of 600 the pace is 210 to 600. The lift below is 210, so a particle
        // thrown level starts at -210 (y points down) and under gravity 1400 peaks after 0.15 s.
        const float pace = speed * random.Range(0.35f, 1.0f);
        // Thrown a little upwards on the whole, so the burst rises before it falls.
        particles_.push_back(
            {{eng::portable::Cos(angle) * pace, eng::portable::Sin(angle) * pace - speed * 0.35f},
             random.Range(0.6f, 1.0f)});
    }
    startTime_ = engine->GetTime().time;
    playing_ = true;
}

double UIBurst::Age() const {
    const eng::Engine* engine = GetEngine();
    return engine ? engine->GetTime().time - startTime_ : 0.0;
}

// playing_ stays true after the burst has run out; the age is what ends it.
bool UIBurst::IsAlive() const {
    return playing_ && Age() < lifetime;
}

void UIBurst::Draw(eng::UICanvas& canvas) {
    if (!IsAlive() || lifetime <= 0) {
        return;
    }
    const float age = static_cast<float>(Age());
    // Runs from 0 at birth to just under 1, since IsAlive has ruled out an age of lifetime or
    // more.
    const float life = age / lifetime;
    const eng::Color& start = GetColor();
    const eng::Color color{start.r + (endColor.r - start.r) * life, start.g + (endColor.g - start.g) * life,
                           start.b + (endColor.b - start.b) * life, start.a + (endColor.a - start.a) * life};
    const eng::Vec2 centre = LocalBox().PointAt({0.5f, 0.5f});
    mesh_.Clear();
    for (const Particle& particle : particles_) {
        const eng::Vec2 at = centre + particle.velocity * age + eng::Vec2(0, 0.5f * gravity * age * age);
        // The radius shrinks to half over the life: with size 24 and scale 1, from 12 to 6.
        eng::AppendCircle(mesh_, at, 0.5f * size * particle.scale * (1 - 0.5f * life), color);
    }
    canvas.Draw(mesh_.vertices, mesh_.indices, nullptr, eng::Color::White());
}

namespace {

eng::Vec2 OptionalVector2(const eng::FieldReader& fields, std::string_view key, const eng::Vec2& fallback) {
    return fields.Has(key) ? fields.Vector2(key, fallback) : fallback;
}

void ReadSize(UIBurst& burst, const eng::FieldReader& f, eng::LoadContext&) {
    burst.SetSize(OptionalVector2(f, "size", burst.Size()));
}

void ReadAnchor(UIBurst& burst, const eng::FieldReader& f, eng::LoadContext&) {
    burst.SetAnchor(OptionalVector2(f, "anchor", burst.Anchor()));
}

void ReadPivot(UIBurst& burst, const eng::FieldReader& f, eng::LoadContext&) {
    burst.SetPivot(OptionalVector2(f, "pivot", burst.Pivot()));
}

void ReadColor(UIBurst& burst, const eng::FieldReader& f, eng::LoadContext&) {
    burst.SetColor(f.OptionalColor("color").value_or(burst.GetColor()));
}

// Reads count and lifetime from the burst itself, so both must have been filled in before. A count
// of 0 or 1000 passes; a lifetime of 0 is reported.
void CheckBurst(UIBurst& burst, const eng::FieldReader& f, eng::LoadContext&) {
    if (burst.count < 0 || burst.count > 1000) {
        f.Report("count", "must be 0..1000");
    } else {
        burst.Reserve();
    }
    if (burst.lifetime <= 0) {
        f.Report("lifetime", "must be positive");
    }
}

}  // namespace

std::span<const eng::SceneField<UIBurst>> UIBurst::SceneFields() {
    using eng::Optional;
    // Static, so the returned span stays valid after the call. The key "size" is the widget's; the
    // particles' own size goes by "particleSize".
    static constexpr std::array kFields{
        eng::Custom<&ReadSize>("size", "vector", "the widget's size (optional)"),
        eng::Custom<&ReadAnchor>("anchor", "vector", "the widget's anchor (optional)"),
        eng::Custom<&ReadPivot>("pivot", "vector", "the widget's pivot (optional)"),
        eng::Custom<&ReadColor>("color", "colour", "the particles' colour at birth (optional)"),
        Optional<&UIBurst::endColor>("endColor", "the particles' colour at the end (optional)"),
        Optional<&UIBurst::count>("count", "particles of a burst, 0..1000 (optional)"),
        Optional<&UIBurst::speed>("speed", "the particles' speed (optional)"),
        Optional<&UIBurst::lifetime>("lifetime", "seconds a particle lives, positive (optional)"),
        Optional<&UIBurst::size>("particleSize", "the particles' size (optional)"),
        Optional<&UIBurst::gravity>("gravity", "pull on the particles (optional)"),
        eng::Check<&CheckBurst>(),
    };
    return kFields;
}

}  // namespace rr
