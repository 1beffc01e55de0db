#pragma once

namespace eng {
class Engine;
}

namespace rr {

// Keeps a run near the world's origin, so that its physics and its picture cost the same and are as
// precise at any distance. After every fixed step, once the tank is kShiftFrom metres or more along the
// road, the origin moves on by whole steps of kShiftStep metres (a power of two: every float position
// within kShiftFrom of the tank moves exactly), and everything in the world with it (eng::ShiftOrigin).
// The metres moved so far are kept as a double: a world x (what the game reports as metres, a marker's
// number, a ghost's place) is Shifted() plus the x in the engine's coordinates. An engine service; a new
// run starts at the origin again (Reset).
class WorldOrigin {
  public:
    static constexpr float kShiftFrom = 16384;
    static constexpr float kShiftStep = 8192;

    explicit WorldOrigin(eng::Engine& engine);
    ~WorldOrigin();
    WorldOrigin(const WorldOrigin&) = delete;
    WorldOrigin& operator=(const WorldOrigin&) = delete;

    double Shifted() const { return shifted_; }
    double WorldX(float localX) const { return shifted_ + static_cast<double>(localX); }
    float LocalX(double worldX) const { return static_cast<float>(worldX - shifted_); }

    // Off, the origin stays put: for replays recorded before it moved, which re-simulate as they ran.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }
    void Reset() { shifted_ = 0; }

  private:
    void AfterStep();

    eng::Engine& engine_;
    double shifted_ = 0;
    bool enabled_ = true;
    int hook_ = 0;
};

// World x of an x in the engine's coordinates: with no WorldOrigin in the engine, the same.
double WorldX(eng::Engine& engine, float localX);
// The x in the engine's coordinates of a world x: with no WorldOrigin in the engine, the same.
float LocalX(eng::Engine& engine, double worldX);
// The run starts at the origin again, if the engine has a WorldOrigin.
void ResetWorldOrigin(eng::Engine& engine);

}  // namespace rr
