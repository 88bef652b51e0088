#include "scenes/table_badges.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/widgets.h"
#include "presentation/art_paths.h"
#include "progression/badge_controller.h"
#include "progression/badge_manager.h"
#include "scenes/scene_building.h"
#include "storage/encodings.h"

namespace {

using scene_building::AddButton;
using scene_building::AddImage;
using scene_building::Place;
using scene_building::PlaceFillBar;
using scene_building::PlaceImage;
using scene_building::PlaceText;

// The achievements section is a tall column of four rows, one per section, inside the
// goals popup's scroll view.
constexpr Vec2 kContentSize{900, 1900};
constexpr float kFirstSectionY = 700;
constexpr float kSectionStep = 470;
constexpr Vec2 kSectionSize{900, 440};
constexpr Vec3 kSectionTitlePosition{0, 190, 0};
constexpr float kSectionTitleFontSize = 44;
constexpr std::array<float, kBadgesPerSection> kBadgeX{-330, -110, 110, 330};
constexpr float kBadgeY = -30;
constexpr Vec2 kBadgeSize{200, 330};

// Inside one widget (origin at its centre).
constexpr Vec3 kIconPosition{0, 55, 0};
constexpr Vec2 kIconSize{160, 160};
constexpr Vec2 kHighlightSize{240, 240};
constexpr Vec2 kLockSize{120, 120};
constexpr Vec3 kTitlePosition{0, -55, 0};
// Every text at the table's smallest readable size or larger.
constexpr float kTitleFontSize = 30;
constexpr Vec3 kBarPosition{0, -106, 0};
constexpr Vec2 kBarSize{180, 38};
constexpr float kProgressFontSize = 28;
constexpr Vec3 kTapToPosition{0, -146, 0};
constexpr float kTapToFontSize = 28;
constexpr Vec2 kTickSize{50, 50};

// The lock waits grey until its badge is ready; the ready look turns it white.
constexpr Color kLockedGrey = Color::Rgb255(150, 150, 150);
constexpr Color kHeaderGold = Color::Rgb255(255, 214, 92);
constexpr Color kHintGreen = Color::Rgb255(44, 255, 104);

struct SectionDesign {
  const char* objectName;
  char letter;
  const char* title;
  const char* badgeTitle;  // followed by the badge's limit
};
constexpr std::array<SectionDesign, 4> kSections{{
    {"bidsSection", 'B', "Tricks Taken", " Tricks"},
    {"goalsSection", 'G', "Goals Claimed", " Goals"},
    {"winsSection", 'W', "Games Won", " Wins"},
    {"nilsSection", 'N', "Nils Made", " Nils"},
}};

BadgeController* BuildBadge(GameObject* section, const SectionDesign& design, int number,
                            std::int32_t limit) {
  const std::string name = "badge" + std::to_string(number);
  GameObject* widget =
      Place(name, section, {kBadgeX[static_cast<std::size_t>(number - 1)], kBadgeY, 0}, kBadgeSize);
  AddImage(widget, art::paths::kBadgeFrame);
  auto* badge = widget->AddComponent<BadgeController>();
  Button* button = AddButton(widget, badge, &BadgeController::TapToUnlock);
  button->interactable = false;  // until the badge is ready

  Image* glow =
      PlaceImage("highlight", widget, kIconPosition, kHighlightSize, art::paths::kBadgeHighlight);
  glow->gameObject()->SetActive(false);
  badge->highlight = glow;

  GameObject* container = Place("badgeContainer", widget, kIconPosition, kIconSize);
  container->SetActive(false);
  badge->badgeContainer = container;
  badge->badgeIcon =
      PlaceImage("badgeIcon", container, {0, 0, 0}, kIconSize,
                 std::string(art::paths::kBadgePrefix) + design.letter + std::to_string(number))
          ->gameObject();

  GameObject* lock = Place("lockIcon", widget, kIconPosition, kLockSize);
  PlaceImage("Icon", lock, {0, 0, 0}, kLockSize, art::paths::kBadgeLock)->color = kLockedGrey;
  badge->lockIcon = lock;

  badge->titleTxt =
      PlaceText("titleTxt", widget, kTitlePosition, std::to_string(limit) + design.badgeTitle,
                kTitleFontSize, Color::White(), kBadgeSize.x);

  // The bar, its progress and the tap hint sit under the cover, so unlocking, which hides
  // the cover, takes them all away and leaves the tick.
  GameObject* cover = Place("barCover", widget, {0, 0, 0}, kBadgeSize);
  badge->barCover = cover;
  badge->filledBar =
      PlaceFillBar("filledBar", cover, kBarPosition, kBarSize, art::paths::kProgressBg,
                   art::paths::kProgressFill, Image::Fill::Horizontal);
  badge->processTxt = PlaceText("processTxt", cover, kBarPosition, "0/" + std::to_string(limit),
                                kProgressFontSize, Color::White(), kBarSize.x);
  Text* hint = PlaceText("tapTo", cover, kTapToPosition, "Unlock!", kTapToFontSize, kHintGreen,
                         kBadgeSize.x);
  hint->gameObject()->SetActive(false);
  badge->tapTo = hint->gameObject();

  GameObject* tick =
      PlaceImage("barTick", widget, kBarPosition, kTickSize, art::paths::kTick)->gameObject();
  tick->SetActive(false);
  badge->barTick = tick;
  return badge;
}

}  // namespace

void FitSectionToBadges(GameObject& section, const GameObject& badges) {
  // The scroll view moves the section within the bounds of its size: it must be as tall as
  // the badges in it, or the rows beyond the viewport could never be brought in.
  const Vec2 size = section.size();
  section.SetSize({size.x, std::max(size.y, badges.size().y)});
}

void BuildTableBadges(GameObject& table, GameObject& managers) {
  GameObject* host = table.FindDeep("midContentB");
  GameObject* content =
      Place("badgesContent", host != nullptr ? host : &table, {0, 0, 0}, kContentSize);
  if (host == nullptr)
    content->SetActive(false);
  else
    FitSectionToBadges(*host, *content);

  auto* badges = managers.AddComponent<BadgeManager>();
  const BadgeLimits limits = badges->Limits();
  std::array<std::vector<Ref<BadgeController>>*, 4> sections{
      &badges->bidsSection, &badges->goalsSection, &badges->winsSection, &badges->nilsSection};
  for (std::size_t s = 0; s < kSections.size(); ++s) {
    const SectionDesign& design = kSections[s];
    GameObject* section =
        Place(design.objectName, content,
              {0, kFirstSectionY - kSectionStep * static_cast<float>(s), 0}, kSectionSize);
    PlaceText("sectionTitle", section, kSectionTitlePosition, design.title, kSectionTitleFontSize,
              kHeaderGold, kSectionSize.x);
    for (int number = 1; number <= kBadgesPerSection; ++number) {
      const std::int32_t limit = *BadgeLimit(BadgeCode{design.letter, number}, limits);
      sections[s]->emplace_back(BuildBadge(section, design, number, limit));
    }
  }
}
