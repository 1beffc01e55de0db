/*
 * Draws small scenes into an offscreen image and checks the pixels, the frame statistics and the
 * camera's projection. The fixture opens the render system headless, sets a clear colour no sprite
 * uses and hangs a camera on a rig. Tests add nodes, call Frame to tick the engine and capture the
 * picture, then compare single pixels or count colours along a row. Image rows run from the top
 * down while screen points run from the bottom up, so a projected y is flipped before it is used
 * as a row.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/interpolated.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

constexpr Color kBackground{0.2f, 0.4f, 0.8f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr int kWidth = 270;
constexpr int kHeight = 480;

// Centred on the origin, so the node's position is the middle of the square: size 4 puts the
// corners at -2 and 2. The two triangles share the diagonal from corner 0 to corner 2.
Mesh Square(float size) {
    float h = size / 2;
    Mesh mesh;
    mesh.vertices = {{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}};
    mesh.subMeshes = {{0, 1, 2, 0, 2, 3}};
    return mesh;
}

// Alpha is ignored. The margin of 0.02 is about 5 steps out of 255, enough for rounding to 8 bits
// but far less than the gaps between the colours used here.
bool Near(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// The game's view: a rig at the origin carrying the main camera at (0, 0, -45), looking at z = 0.
class RenderSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        render_ = &engine_.Service<RenderSystem>();
        ASSERT_TRUE(render_->OpenHeadless(kWidth, kHeight));
        render_->SetClearColor(kBackground);
        rig_ = &engine_.CreateRoot("CameraRig");
        Node& cameraNode = rig_->CreateChild("Main Camera");
        cameraNode.SetTag("MainCamera");
        cameraNode.SetLocalPosition({0, 0, -45});
        camera_ = &cameraNode.AddComponent<Camera>();
        camera_->SetFieldOfView(30);
    }

    SpriteRenderer& AddSprite(const std::string& name, const Vec3& position, float size, const Color& color) {
        Node& node = engine_.CreateRoot(name);
        node.SetLocalPosition(position);
        auto& sprite = node.AddComponent<SpriteRenderer>();
        sprite.SetMesh(Square(size));
        sprite.SetColor(color);
        return sprite;
    }

    // The tick comes first so that changes made to the scene since the last frame are in the
    // captured picture.
    Image Frame() {
        engine_.Tick(1.0 / 60);
        return render_->Capture();
    }

    // Pixels of row `y` whose colour is `color`.
    static int CountInRow(const Image& image, int y, const Color& color) {
        int count = 0;
        for (int x = 0; x < image.width; ++x) {
            // A match counts as 1 and a miss as 0.
            count += Near(image.At(x, y), color);
        }
        return count;
    }

    Engine engine_;
    RenderSystem* render_ = nullptr;
    Node* rig_ = nullptr;
    Camera* camera_ = nullptr;
};

TEST_F(RenderSceneTest, RedSpriteAtTheCentreIsRedAndTheCornersAreBackground) {
    AddSprite("Red", {0, 0, 0}, 4, kRed);
    Image image = Frame();
    ASSERT_EQ(image.width, kWidth);
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 2), kRed));
    // Two opposite corners, a few pixels in from the edge, show that the square does not fill the
    // view.
    EXPECT_TRUE(Near(image.At(2, 2), kBackground));
    EXPECT_TRUE(Near(image.At(kWidth - 3, kHeight - 3), kBackground));
}

TEST_F(RenderSceneTest, HiddenObjectsAndDisabledRenderersLeaveTheBackground) {
    SpriteRenderer& hidden = AddSprite("Hidden", {0, 0, 0}, 4, kRed);
    hidden.GetNode().SetActive(false);
    EXPECT_TRUE(Near(Frame().At(kWidth / 2, kHeight / 2), kBackground));

    // The node is switched on again first, so the disabled renderer is the one thing left that can
    // hide the square.
    hidden.GetNode().SetActive(true);
    hidden.SetEnabled(false);
    EXPECT_TRUE(Near(Frame().At(kWidth / 2, kHeight / 2), kBackground));
}

TEST_F(RenderSceneTest, SpriteFurtherAwayLooksSmallerAndMovesLessWithTheCamera) {
    AddSprite("Near", {0, 3, 0}, 4, kRed);
    // The camera stands at z = -45, so this square is 55 away and the other 45: at equal size it
    // should look about 45/55, or 0.82 times, as wide. The different heights keep the two on
    // separate rows.
    AddSprite("Far", {0, -3, 10}, 4, Color{0, 1, 0, 1});
    Image image = Frame();
    // Screen y grows upwards and image rows grow downwards, hence the subtraction from the height.
    auto rowOf = [&](float worldY, float z) {
        return static_cast<int>(kHeight - camera_->WorldToScreenPoint({0, worldY, z}).y);
    };
    int nearWidth = CountInRow(image, rowOf(3, 0), kRed);
    int farWidth = CountInRow(image, rowOf(-3, 10), Color{0, 1, 0, 1});
    EXPECT_GT(nearWidth, 0);
    EXPECT_GT(farWidth, 0);
    EXPECT_LT(farWidth, nearWidth);

    // Parallax: the same camera move shifts the far sprite's image less.
    float nearBefore = camera_->WorldToScreenPoint({0, 3, 0}).x;
    float farBefore = camera_->WorldToScreenPoint({0, -3, 10}).x;
    // No frame is drawn after this move: the projection has to follow the rig's new position at
    // once.
    rig_->SetLocalPosition({2, 0, 0});
    EXPECT_GT(std::abs(camera_->WorldToScreenPoint({0, 3, 0}).x - nearBefore),
              std::abs(camera_->WorldToScreenPoint({0, -3, 10}).x - farBefore));
}

TEST_F(RenderSceneTest, TextMeshDrawsInkWhereItsTextIs) {
    Node& node = engine_.CreateRoot("Label");
    auto& text = node.AddComponent<TextMesh>();
    text.SetText("888");
    text.SetSize(3);
    text.SetColor(Color::White());
    Image image = Frame();
    // Middle-centre anchored: the ink straddles the centre of the view.
    int ink = 0;
    for (int y = kHeight / 2 - 10; y < kHeight / 2 + 10; ++y) {
        // Whatever is not background counts as ink, including the blended edges of the glyphs.
        ink += kWidth - CountInRow(image, y, kBackground);
    }
    EXPECT_GT(ink, 40);
    // Background at the left edge of the same rows shows that the ink comes from the text and not
    // from a wrong clear colour.
    EXPECT_TRUE(Near(image.At(2, kHeight / 2), kBackground));
}

TEST_F(RenderSceneTest, SortingLayersDecideWhatIsInFront) {
    // Layers are listed from back to front.
    render_->SetSortingLayers({"Background", "Default", "Front"});
    SpriteRenderer& front = AddSprite("Front", {0, 0, 0}, 4, Color{0, 1, 0, 1});
    front.SetSortingLayerName("Front");
    SpriteRenderer& back = AddSprite("Back", {0, 0, 0}, 4, kRed);
    back.SetSortingLayerName("Background");
    // A high order must not lift the red square out of its layer: order is compared within one
    // layer.
    back.SetOrderInLayer(100);
    EXPECT_TRUE(Near(Frame().At(kWidth / 2, kHeight / 2), Color{0, 1, 0, 1}));

    front.SetSortingLayerName("Background");
    EXPECT_TRUE(Near(Frame().At(kWidth / 2, kHeight / 2), kRed));  // same layer: higher order wins
}

TEST_F(RenderSceneTest, ManyUntexturedShapesGoOutInOneGeometryCall) {
    for (int i = 0; i < 60; ++i) {
        // Columns run from -5 to 4 and rows from -3 to 2, one unit apart, so squares of size 0.5
        // never overlap.
        AddSprite("S" + std::to_string(i),
                  {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 3, 0}, 0.5f, kRed);
    }
    // The picture is not needed; the frame is run for the statistics it leaves behind.
    Frame();
    EXPECT_EQ(render_->LastStats().geometryCalls, 1);
    // 60 squares of 2 triangles each.
    EXPECT_EQ(render_->LastStats().triangles, 120);
}

TEST_F(RenderSceneTest, DesignSpaceHasItsOriginAtTheTopLeft) {
    render_->AddDesignDrawer(0, [this] { render_->DrawDesignRect({0, 0}, {108, 192}, kRed); });
    Image image = Frame();
    EXPECT_TRUE(Near(image.At(5, 5), kRed));
    // The bottom-left corner stays background, which tells a top-left origin from a bottom-left
    // one.
    EXPECT_TRUE(Near(image.At(5, kHeight - 5), kBackground));
    // The rectangle should end a tenth of the way across, at pixel 27; this pixel, 30, lies just
    // past it.
    EXPECT_TRUE(Near(image.At(kWidth / 10 + 3, 5), kBackground));
}

TEST_F(RenderSceneTest, DesignTextLeavesInkInItsMeasuredBox) {
    Vec2 size = render_->MeasureText("Coins 12", 120);
    EXPECT_GT(size.x, size.y);
    render_->AddDesignDrawer(0, [this] {
        render_->DrawDesignText("Coins 12", {100, 100},
                                TextStyle{120, Color::White(), TextAnchor::UpperLeft});
    });
    Image image = Frame();
    float scale = render_->DesignScale();
    int ink = 0;
    // The box is in design units, so its top at 100 and its bottom at 100 + size.y are scaled to
    // image rows. The upper-left anchor makes the drawing position the top of the box.
    for (int y = static_cast<int>(100 * scale); y < static_cast<int>((100 + size.y) * scale); ++y) {
        ink += kWidth - CountInRow(image, y, kBackground);
    }
    EXPECT_GT(ink, 50);
    EXPECT_TRUE(Near(image.At(kWidth - 3, 3), kBackground));
}

// A body moved only in fixed steps: x = 0, 1, 2, ... per step.
class StepMover : public Behaviour {
  public:
    void FixedUpdate() override { GetNode().SetLocalPosition(GetNode().LocalPosition() + Vec3(1, 0, 0)); }
};

TEST_F(RenderSceneTest, InterpolatedNodesAreDrawnBetweenStepsWhileLogicSeesTheStep) {
    engine_.GetTime().fixedDeltaTime = 0.02f;
    SpriteRenderer& sprite = AddSprite("Body", {-4, 0, 0}, 1, kRed);
    sprite.GetNode().AddComponent<StepMover>();
    sprite.GetNode().AddComponent<Interpolated>();
    engine_.Tick(0.03);  // one step (x = -3), half a step left over
    ASSERT_FLOAT_EQ(sprite.GetNode().Position().x, -3);
    ASSERT_NEAR(engine_.GetTime().interpolation, 0.5f, 1e-3f);
    // Captured directly, because Frame would tick again: the 0.01 s left over plus 1/60 s passes
    // 0.02 s and would trigger another step.
    Image image = render_->Capture();
    int row = static_cast<int>(kHeight - camera_->WorldToScreenPoint({0, 0, 0}).y);
    // The average column of the red pixels is the middle of the square, as it is symmetric. With
    // no red in the row the result is -1, which is not a column of the image.
    auto redCentre = [&] {
        int sum = 0, count = 0;
        for (int x = 0; x < image.width; ++x) {
            if (Near(image.At(x, row), kRed)) {
                sum += x;
                ++count;
            }
        }
        return count ? static_cast<float>(sum) / count : -1.0f;
    };
    float drawnAt = redCentre();
    // Half a step past -4 on the way to -3 is -3.5, although Position() already reports -3.
    EXPECT_NEAR(drawnAt, camera_->WorldToScreenPoint({-3.5f, 0, 0}).x, 2.0f);
}

// A camera drawn from a place of its own shows the picture of a camera standing there, however its node
// moves (a shake); without one, the node's place is the picture's.
TEST_F(RenderSceneTest, ACameraDrawnFromItsRestingPlaceShowsNoneOfItsNodesMoves) {
    AddSprite("Red", {0, 0, 0}, 4, kRed);
    rig_->SetPosition({2, 1, 0});
    Node& cameraNode = camera_->GetNode();
    const Image resting = Frame();

    cameraNode.SetLocalPosition({0.6f, -0.4f, -45});
    // The place is relative to the rig, so this is where the camera stood when the resting picture
    // was taken.
    camera_->SetDrawnLocalPosition(Vec3(0, 0, -45));
    const Image steady = Frame();
    // Compared byte for byte, without a margin: even a slight shift of the view must not show.
    EXPECT_EQ(steady.rgba, resting.rgba);
    EXPECT_EQ(cameraNode.LocalPosition(), Vec3(0.6f, -0.4f, -45)) << "the node itself is where it was moved";

    // Clearing the place hands the view back to the node, which is still displaced, so the picture
    // has to differ.
    camera_->SetDrawnLocalPosition(std::nullopt);
    const Image shaken = Frame();
    EXPECT_NE(shaken.rgba, resting.rgba);
    cameraNode.SetLocalPosition({0, 0, -45});
    EXPECT_EQ(Frame().rgba, resting.rgba);
}

TEST(RenderDeterminismTest, TheSameSceneTwiceGivesTheSamePixels) {
    // Each call builds its own engine, so nothing is carried from the first picture to the second.
    // The pictures can match only if both engines hand out the same random numbers.
    auto render = [] {
        Engine engine;
        auto& system = engine.Service<RenderSystem>();
        EXPECT_TRUE(system.OpenHeadless(kWidth, kHeight));
        Node& cameraNode = engine.CreateRoot("Main Camera");
        cameraNode.SetLocalPosition({0, 0, -45});
        cameraNode.AddComponent<Camera>().SetFieldOfView(30);
        for (int i = 0; i < 20; ++i) {
            Node& node = engine.CreateRoot("S");
            Random& random = engine.GetRandom();
            // Values inside braces are evaluated from left to right, so x, y and z take their
            // random numbers in a fixed order.
            node.SetLocalPosition(
                {random.Range(-5.0f, 5.0f), random.Range(-9.0f, 9.0f), random.Range(0.0f, 20.0f)});
            node.SetLocalEulerAngles({0, 0, random.Range(0.0f, 360.0f)});
            auto& sprite = node.AddComponent<SpriteRenderer>();
            sprite.SetMesh(Square(2));
            sprite.SetColor(HsvToRgb(random.Value(), 0.8f, 0.9f));
        }
        Node& label = engine.CreateRoot("Label");
        label.AddComponent<TextMesh>().SetText("123 m");
        engine.Tick(1.0 / 60);
        return system.Capture();
    };
    Image first = render();
    Image second = render();
    // Two empty captures would also be equal, so the first must hold pixels.
    ASSERT_FALSE(first.rgba.empty());
    EXPECT_EQ(first.rgba, second.rgba);
}

}  // namespace
}  // namespace eng
