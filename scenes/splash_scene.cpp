#include "scenes/splash_scene.h"

#include "engine/engine.h"
#include "engine/widgets.h"
#include "presentation/art_paths.h"
#include "presentation/splash_manager.h"
#include "scenes/scene_building.h"

namespace {

using scene_building::AddText;
using scene_building::kScreenSize;
using scene_building::Place;
using scene_building::PlaceImage;

// Placement on the 1080 x 1920 design space, origin at the centre, y up: the logo a little
// above the middle, the two lines of small print near the bottom edge.
constexpr Vec3 kLogoPosition{0, 160, 0};
constexpr Vec2 kLogoSize{560, 560};
constexpr Vec2 kCircleSize{760, 760};
constexpr Vec3 kVersionPosition{0, -800, 0};
constexpr Vec3 kCopyrightPosition{0, -860, 0};
constexpr Vec2 kSmallPrintSize{900, 50};
constexpr float kSmallPrintFontSize = 32;
constexpr Color kSmallPrintColour = Color::Rgb255(255, 255, 255, 200);

// The splash's pictures keep their own shapes inside their rectangles.
Image* PlacePicture(const char* name, GameObject* parent, Vec3 position, Vec2 size,
                    const char* sprite) {
  Image* image = PlaceImage(name, parent, position, size, sprite);
  image->preserveAspect = true;
  return image;
}

Text* PlaceSmallPrint(const char* name, GameObject* parent, Vec3 position) {
  Text* text = AddText(Place(name, parent, position, kSmallPrintSize), "", kSmallPrintFontSize,
                       kSmallPrintColour);
  text->bold = false;
  return text;
}

}  // namespace

const char* SplashBackground() {
  return art::paths::kSplashBg;
}

void BuildSplashScene(Scene& scene) {
  GameObject* splash = Place("Splash", scene.Root(), {0, 0, 0}, kScreenSize);
  // The background fills the screen, whatever its shape.
  scene_building::FillView(
      scene_building::PlaceImageObject("Bg", splash, {0, 0, 0}, kScreenSize, SplashBackground()));
  // The circle is drawn first, so the logo sits on it.
  Image* circle =
      PlacePicture("LogoCircle", splash, kLogoPosition, kCircleSize, art::paths::kSplashCircle);
  Image* logo = PlacePicture("Logo", splash, kLogoPosition, kLogoSize, art::paths::kSplashLogo);
  Text* version = PlaceSmallPrint("VersionText", splash, kVersionPosition);
  Text* copyright = PlaceSmallPrint("CopyrightText", splash, kCopyrightPosition);

  GameObject* managers = Place("Managers", scene.Root(), {0, 0, 0}, {0, 0});
  auto* manager = managers->AddComponent<SplashManager>();
  manager->versionTxt = version;
  manager->copyright = copyright;
  manager->gameLogo = logo;
  manager->logoCircle = circle;
}
