/*
 * Holds the keys used to ask the pool for objects and sounds, as ready-made strings shared by the
 * whole program. A key works only if it equals a template name in the scene data, and the compiler
 * cannot check that. The three tank arrays run in parallel: one index picks the shell, firing
 * effect and explosion of the same tank.
 */
#pragma once

#include <array>
#include <string>

namespace rr {

// The names under which the one pool "objs" holds every pooled object and sound. Kept as spelled: the
// scene files name their templates so, see docs/glossary.md.
struct PoolNames {
    static inline const std::string POOL = "objs";
    // Each road fills two neighbouring places: "Road2" is at index 2 and "Road2-2" at index 3.
    static inline const std::array<std::string, 6> Maps = {"Road1",   "Road1-2", "Road2",
                                                           "Road2-2", "Road3",   "Road3-2"};
    // Kept outside Maps, so an index into that array cannot pick it.
    static inline const std::string strBaseMap = "RoadBase";
    static inline const std::string strBGL2 = "BGL2";
    static inline const std::string strBGL3 = "BGL3";
    // Indexes start at 0 and names at 1: index 0 is "Tank1Bullet", index 6 is "Tank7Bullet", and 7
    // is out of range.
    static inline const std::array<std::string, 7> strBullet = {"Tank1Bullet", "Tank2Bullet", "Tank3Bullet",
                                                                "Tank4Bullet", "Tank5Bullet", "Tank6Bullet",
                                                                "Tank7Bullet"};
    static inline const std::array<std::string, 7> strEFXShoot = {
        "Tank1FireEFX", "Tank2FireEFX", "Tank3FireEFX", "Tank4FireEFX",
        "Tank5FireEFX", "Tank6FireEFX", "Tank7FireEFX"};
    // A further tank needs an entry in all three arrays. Raising a size without adding the name
    // still compiles and leaves an empty string at the end.
    static inline const std::array<std::string, 7> strEFXBoom = {
        "Tank1BoomEFX", "Tank2BoomEFX", "Tank3BoomEFX", "Tank4BoomEFX",
        "Tank5BoomEFX", "Tank6BoomEFX", "Tank7BoomEFX"};
    static inline const std::string ShowMeter = "ShowMeter";
    static inline const std::string BestMeter = "BestMeter";
    // Sounds share the pool with objects, so their names must differ from every object's name.
    static inline const std::string Audio_Shoot = "Audio_Shoot";
    static inline const std::string Audio_Boom1 = "Audio_Boom1";
    static inline const std::string Audio_Boom2 = "Audio_Boom2";
    static inline const std::string Audio_Boom3 = "Audio_Boom3";
    static inline const std::string Audio_UI_Click = "Audio_UI_Click";
    static inline const std::string Audio_UI_Upgrade = "Audio_UI_Upgrade";
    static inline const std::string Audio_Coin = "Audio_Coin";
    static inline const std::string Audio_BestRecord = "Audio_BestRecord";
    static inline const std::string Audio_Unlock = "Audio_Unlock";
    // Part of the vocabulary; nothing in the game spawns these.
    static inline const std::string BALL = "Ball";
    static inline const std::string AUTOBALL = "AutoBall";
    static inline const std::string DISTANCEBALL = "DistanceBall";
    // The value is the key, not the member's name, and the two are spelled differently here.
    static inline const std::string EFX_FIREBALL_LEVEL1 = "FireBallInLevel1";
    static inline const std::string EFX_FIREBALL_LEVEL2 = "FireBallInLevel2";
    static inline const std::string EFX_CLEARBALL = "ClearBallEFX";
    static inline const std::string EFX_X5SCORE = "X5ScoreEFX";
    static inline const std::string EFX_ADSINEFX = "ADSInEFX";
    static inline const std::string SOUND = "2DSOUND";
    static inline const std::string UICLICK = "UIClick";
};

}  // namespace rr
