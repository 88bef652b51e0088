#include "scenes/how_to_play_page.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets.h"
#include "match/stored_house_rules.h"
#include "presentation/art_paths.h"
#include "presentation/credits.h"
#include "presentation/how_to_play.h"
#include "presentation/how_to_play_popup.h"
#include "scenes/scene_building.h"

namespace {

using scene_building::AddButton;
using scene_building::Calls;
using scene_building::kPopupBodyText;
using scene_building::kPopupCloseSize;
using scene_building::kPopupTitleColour;
using scene_building::kPopupTitleFontSize;
using scene_building::Place;
using scene_building::PlaceImageObject;
using scene_building::PlaceText;

namespace paths = art::paths;

// The page on the 1080 x 1920 screen, as tall as the settings popup.
constexpr Vec2 kPageSize{960, 1500};
constexpr Vec3 kRibbonPosition{0, 670, 0};
constexpr Vec2 kRibbonSize{760, 150};
constexpr Vec3 kIconPosition{0, 800, 0};
constexpr Vec2 kIconSize{170, 170};
constexpr Vec3 kClosePosition{420, 670, 0};
constexpr Vec3 kViewportPosition{0, -60, 0};
constexpr Vec2 kViewportSize{860, 1260};

// The text: a heading per section, then its lines, left aligned. The lines are broken here
// rather than by the renderer so each has a known height; kLineCharacters stays under what
// the widest bold glyphs fit in kLineWidth.
constexpr float kHeadingFontSize = 42;
constexpr float kLineFontSize = 32;
constexpr float kLineWidth = 800;
constexpr std::size_t kLineCharacters = 38;
constexpr float kHeadingPitch = 66;
constexpr float kLinePitch = 46;
constexpr float kSectionGap = 30;
constexpr float kTextMargin = 36;

void FillRules(GameObject& rules, const std::vector<HowToPlaySection>& sections) {
  for (GameObject* old : rules.Children())
    Destroy(old);
  struct Placed {
    std::string name;
    std::string text;
    bool heading;
  };
  std::vector<Placed> placed;
  float height = 2 * kTextMargin;
  for (const HowToPlaySection& section : sections) {
    placed.push_back({"Heading", section.heading, true});
    height += kHeadingPitch;
    for (std::string& line : WrapPageWords(section.text, kLineCharacters)) {
      placed.push_back({"Line", std::move(line), false});
      height += kLinePitch;
    }
    height += kSectionGap;
  }
  rules.SetSize({kLineWidth, height});
  float top = height / 2 - kTextMargin;
  for (const Placed& item : placed) {
    const float pitch = item.heading ? kHeadingPitch : kLinePitch;
    Text* text = PlaceText(item.name, &rules, {0, top - pitch / 2, 0}, item.text,
                           item.heading ? kHeadingFontSize : kLineFontSize,
                           item.heading ? kPopupTitleColour : kPopupBodyText, kLineWidth);
    if (!item.heading)
      text->alignment = Text::Align::Left;
    top -= pitch;
    // The gap closes a section: after its last line, before the next heading.
    if (&item != &placed.back() && (&item + 1)->heading)
      top -= kSectionGap;
  }
}

// The page's objects under `holder`, wired to `page`: "<name>Black", "<name>Popup".
void BuildTextPage(TextPagePopup& page, GameObject& holder, const std::string& name,
                   const std::string& title, const std::string& iconPicture,
                   const std::vector<HowToPlaySection>& sections) {
  GameObject* black = scene_building::MakeDimmingLayer(name + "Black", &holder);
  GameObject* panel = scene_building::MakePopupPanel(name + "Popup", &holder, kPageSize);
  GameObject* ribbon =
      PlaceImageObject("Ribbon", panel, kRibbonPosition, kRibbonSize, paths::kPopupRibbon);
  PlaceText("Title", ribbon, {0, 0, 0}, title, kPopupTitleFontSize, kPopupTitleColour,
            kRibbonSize.x - 60);
  GameObject* icon = PlaceImageObject("Icon", panel, kIconPosition, kIconSize, iconPicture);
  GameObject* close =
      PlaceImageObject("CloseButton", panel, kClosePosition, kPopupCloseSize, paths::kPopupClose);
  AddButton(close, Calls(&page, &TextPagePopup::Toggle));

  GameObject* viewport = Place("Viewport", panel, kViewportPosition, kViewportSize);
  auto* scroll = viewport->AddComponent<ScrollView>();
  viewport->AddComponent<Mask>();
  GameObject* rules = Place("Rules", viewport, {0, 0, 0}, kViewportSize);
  FillRules(*rules, sections);
  scroll->content = rules;
  scroll->ScrollToStart();

  page.black = black;
  page.popup = panel;
  page.icon = icon;
  page.content = rules;
  black->SetActive(false);
  panel->SetActive(false);
}

}  // namespace

HowToPlayPopup* BuildHowToPlayPage(GameObject& holder, GameObject& managers) {
  auto* page = managers.AddComponent<HowToPlayPopup>();
  house_rules::HouseRules rules = house_rules::StoredHouseRules();
  BuildTextPage(*page, holder, "howToPlay", "How to play", paths::kIconQuestion,
                HowToPlaySections(rules));
  // The house rules may change in the settings between openings; the page says those the
  // next match is dealt with.
  const Ref<GameObject> text = page->content;
  page->refill = [text, rules]() mutable {
    const house_rules::HouseRules now = house_rules::StoredHouseRules();
    if (!text || now == rules)
      return;
    rules = now;
    FillRules(*text, HowToPlaySections(rules));
  };
  return page;
}

AboutPopup* BuildAboutPage(GameObject& holder, GameObject& managers) {
  auto* page = managers.AddComponent<AboutPopup>();
  BuildTextPage(*page, holder, "about", "About", paths::kIconSettings, CreditsSections());
  return page;
}
