// The elementary functions every build compiles in give musl's bits, also where glibc's own give others
// (inputs found by comparing the two over every float near them), and Box2D's shared library uses them.
#include "engine/portable_math/portable_math.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/scene/math.h"

namespace {

using eng::portable::Asin;
using eng::portable::Atan2;
using eng::portable::Cos;
using eng::portable::Sin;
using eng::portable::Tan;

uint32_t Bits(float x) {
    return std::bit_cast<uint32_t>(x);
}

struct Case {
    const char* what;
    float got;
    float musl;  // what musl gives; glibc gives the neighbouring float
};

TEST(PortableMath, GivesMuslsBitsWhereGlibcDiffers) {
    const Case cases[] = {
        {"sin", Sin(0x1.0a4032p-10f), 0x1.0a402ep-10f},
        {"sin", Sin(0x1.3bacd8p-10f), 0x1.3bacd2p-10f},
        {"atan2", Atan2(0x1.bfe228p-10f, 1.3f), 0x1.58868ap-10f},
        {"tan", Tan(0x1.184a08p-10f), 0x1.184a0ep-10f},
        {"asin", Asin(0x1.0a401p-10f), 0x1.0a4012p-10f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bits(c.got), Bits(c.musl)) << c.what << " gave " << c.got;
    }
}

TEST(PortableMath, RotationsTakeThePortableSineAndCosine) {
    const float half = 0x1.0a4032p-10f;
    const eng::Quat q = eng::AngleAxis(2 * half, eng::Vec3(0, 0, 1));
    EXPECT_EQ(Bits(q.z), Bits(0x1.0a402ep-10f));
    EXPECT_EQ(Bits(q.w), Bits(Cos(half)));
}

// Box2D sets a body's rotation inside its shared library (b2Body::SetTransform): the program's own sinf
// and cosf answer it there, not the platform's.
TEST(PortableMath, Box2DsLibraryUsesThem) {
    b2World world(b2Vec2(0, -10));
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    const float angles[] = {0x1.0a4032p-10f, 0x1.3bacd8p-10f, 0x1.61247p-10f};  // glibc's sines differ
    for (const float angle : angles) {
        body->SetTransform(b2Vec2(0, 0), angle);
        EXPECT_EQ(Bits(body->GetTransform().q.s), Bits(Sin(angle))) << angle;
        EXPECT_EQ(Bits(body->GetTransform().q.c), Bits(Cos(angle))) << angle;
    }
}

}  // namespace
