// Camera projection without any graphics context: screen points and rays agree with each other.
#include "engine/render/Camera.h"

#include "engine/scene/SceneObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using glm::vec2;
using glm::vec3;

// Each test starts from an empty scene, so the only cameras in it are those a test makes itself.
// SetUp loads that scene before MakeCamera can ask Active() for an object.
class CameraTest : public testing_support::EngineFixture {
protected:
  // The rotation is built from the view direction and world up, so target must differ from
  // position and must not lie straight above or below it; either case leaves no usable direction
  // or side axis. The camera belongs to its scene object, and the caller holds just a reference.
  engine::Camera& MakeCamera(vec3 position, vec3 target, std::string name = "Camera") {
    auto& object = Active().CreateObject(std::move(name));
    object.LocalPosition = position;
    object.LocalRotation = glm::quatLookAt(glm::normalize(target - position), vec3(0.0f, 1.0f, 0.0f));
    return object.AddComponent<engine::Camera>();
  }
  void SetUp() override {
    EngineFixture::SetUp();
    LoadScene([](engine::Scene&) {});
  }
};

TEST_F(CameraTest, WorldPointsRoundTripThroughScreenRays) {
  engine::Camera& camera = MakeCamera({3.0f, 8.0f, 10.0f}, {0.0f, 0.0f, 0.0f});
  camera.FieldOfView = 50.0f;
  const vec2 screen{540.0f, 960.0f};
  const vec3 points[] = {{0, 0, 0}, {2.5f, 0.0f, -4.0f}, {-3.0f, 1.5f, 2.0f}, {0.0f, 6.0f, 0.0f}};
  for (const vec3& world : points) {
    const vec3 p = camera.WorldToScreenPoint(world, screen);
    ASSERT_GT(p.z, 0.0f) << "in front of the camera";
    EXPECT_NEAR(p.z, glm::dot(world - camera.Object().Position(), camera.Forward()), 1e-3f) << "z is view depth";
    // Only x and y go back in, so the depth is lost and the result is a ray, not a point.
    const engine::Ray ray = camera.ScreenPointToRay(vec2(p), screen);
    EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
    // The point lies on the ray through its own screen point.
    const float along = glm::dot(world - ray.Origin, ray.Direction);
    // The dot product is a distance along the ray only because Direction has unit length, which is
    // why that is checked first.
    EXPECT_LT(glm::distance(ray.GetPoint(along), world), 1e-3f) << world.x << ", " << world.y << ", " << world.z;
  }
}

TEST_F(CameraTest, ScreenPointsArePixelsFromTheTopLeft) {
  engine::Camera& camera = MakeCamera({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f});
  const vec2 screen{540.0f, 960.0f};
  const vec3 centre = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}, screen);
  // The camera looks straight at the origin, so the point falls on the middle of the screen: 540 /
  // 2 and 960 / 2.
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
  // The top edge of a 60 degree view at 10 m is 10 tan 30 above the axis.
  const vec3 top = camera.WorldToScreenPoint({0.0f, 10.0f * std::tan(glm::radians(30.0f)), 0.0f}, screen);
  // At depth 10 the height 5.77 is half of the vertical view, so the point lands 480 pixels above
  // the centre row, on row 0. FieldOfView is not set here, so this also pins its default.
  EXPECT_NEAR(top.y, 0.0f, 1e-2f);
  const vec3 right = camera.WorldToScreenPoint({1.0f, 0.0f, 0.0f}, screen);
  EXPECT_GT(right.x, 270.0f) << "world +x is screen right for a camera looking down -z";
  EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, 20.0f}, screen).z, 0.0f) << "behind the camera";
  // Without a size, the engine's renderer gives it (the headless one is 540 x 960).
  EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).y, 480.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstActiveFlaggedCamera) {
  engine::Camera& base = MakeCamera({0, 5, 5}, {0, 0, 0}, "Base");
  engine::Camera& field = MakeCamera({0, 5, -5}, {0, 0, 0}, "Field");
  // Both cameras are active and flagged without the test setting IsMain, so being made first
  // decides it.
  EXPECT_EQ(engine::Camera::Main(engine->RenderRegistry()), &base);
  base.Object().SetActive(false);
  EXPECT_EQ(engine::Camera::Main(engine->RenderRegistry()), &field) << "a hidden camera is not main";
  field.IsMain = false;
  EXPECT_EQ(engine::Camera::Main(engine->RenderRegistry()), nullptr);
  // Base kept its flag while hidden, so showing it is enough to make it main again, although Field
  // is still active.
  base.Object().SetActive(true);
  EXPECT_EQ(engine::Camera::Main(engine->RenderRegistry()), &base);
  // No frame runs between this call and the check, so the lookup must drop the camera right away.
  // The reference base must not be used from here on.
  Active().Destroy(base.Object());
  EXPECT_EQ(engine::Camera::Main(engine->RenderRegistry()), nullptr) << "a destroyed camera is gone at once";
}

} // namespace
