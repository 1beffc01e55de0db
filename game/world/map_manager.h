#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/io/scene_field_fwd.h"
#include "engine/scene/behaviour.h"
#include "game/flow/current_instance.h"

namespace eng {
class Node;
class Random;
class SpawnPool;
}  // namespace eng

namespace rr {

class RoadColor;

// The endless world of a run, built from pooled pieces: base pieces that chain end to end and carry the
// decorations, road pieces at a fixed spacing, two background layers, and the distance markers. Ahead of the
// main camera it spawns in batches on every fixed step; behind the rig a repeating timer returns what was
// left far enough behind. It also picks the colour schemes and fades everything live to them.
class MapManager : public eng::Behaviour {
  public:
    // The fields scene files give it, read and documented from this one list (at the end of its .cpp).
    static std::span<const eng::SceneField<MapManager>> SceneFields();

    static inline MapManager* _instance = nullptr;
    static constexpr int kMapColors = 5;

    // Kept as spelled: scene-file keys, these five, see docs/glossary.md.
    float fCreateMapObjX = 0;
    float fCreateBGL3X = 0;
    float fCreateBGL2X = 0;
    float fDelOldMapObjDistance = 0;
    int32_t nChangeMapObjCreateNum = 0;
    std::array<eng::Color, kMapColors> colorMap{};
    std::vector<eng::Color> colorTree;
    int32_t nMapColorIndex = 0;
    int32_t nMapObjIndex = 0;
    int32_t nCreateBaseRoadNum = 0;
    std::vector<float> lstfChangeColorPosX;
    std::vector<float> lstTreeColor;
    bool bNewStart = true;
    float fColorH = 0, fS = 0, fV = 0;
    float fTreeColorH = 0;
    float fSkyH = 0, fBG2H = 0, fBG3H = 0;
    float fBestMeters = 0;
    eng::Vec3 vecCreateBaseRoadPos{0, 0, 0};
    eng::Vec3 vecCreateRoadObjPos{0, 0, 0};
    eng::Vec3 vecCreateBGL2Pos{0, 0, 0};
    eng::Vec3 vecCreateBGL3Pos{0, 0, 0};
    eng::Vec3 vecCreateShowMetersPos{0, 0, 0};
    std::vector<eng::Node*> lstMapObjs;
    std::vector<eng::Node*> lstBGL2Objs;
    std::vector<eng::Node*> lstBGL3Objs;
    std::vector<eng::Node*> lstShowMeters;
    eng::Node* transTemp = nullptr;
    eng::Node* transTemp2 = nullptr;

    MapManager();

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    // The streaming cursors, the colour-change points and the best distance move with the world.
    void OnOriginShift(const eng::Vec3& by) override;

    // Resets the world and lays the first stretch; starts the clean-up timer.
    void InitAll();
    // Stops the clean-up timer.
    void MapGameOver();
    // Returns to the pool every piece and marker left behind the rig beyond its list's distance.
    // Kept as spelled: called by name, see docs/glossary.md.
    void DelOldObjs();

    void CreateShowMeters();
    void CreateShowBestMeters();

    void StartSetMapColors();
    void ChangeMapColor();

  private:
    // The road's draws: from the daily road's own generator on a daily run, else the game's.
    eng::Random& RoadRandom();
    static constexpr float kMeterSpacing = 500;

    // Before the first stretch: stocks the pool with as many pieces of each kind as can be live at once at
    // any speed, and makes room for them in the lists and for their colour fades in the tween store, so a
    // run neither grows the pool nor allocates. A pool that had fewer is topped up, with one log line.
    void SizeForStreaming();
    void Stock(const std::string& name, int most, const char* what);
    void StartCreateMap();
    void CreateMapObjs();
    void CreateBGL2();
    void CreateBGL3();
    // Spawns `count` pieces one `spacing` apart from `next` on, each of the kind `pickName` names; a piece
    // spawned after the run's start is faded to `hue`. The pieces spawned join `live`.
    template <typename PickName>
    void SpawnRow(int count, PickName pickName, eng::Vec3& next, float spacing, float hue,
                  std::vector<eng::Node*>& live);
    // Sky and background hues from the current road hue, with a random shift.
    void DeriveHues();
    void ClampSkyHue();

    // Checks that the pool holds every template the world spawns; one log line otherwise.
    bool PoolReady();
    eng::Node* Spawn(const std::string& name, const eng::Vec3& position);
    RoadColor* ColorOf(eng::Node& piece);
    void DelOldFrom(std::vector<eng::Node*>& list, float distance);

    eng::SpawnPool* pool_ = nullptr;
    bool sized_ = false;
    bool missingColorLogged_ = false;
    bool missingCameraLogged_ = false;
    CurrentInstance<MapManager> current_{_instance, *this};
};

}  // namespace rr
