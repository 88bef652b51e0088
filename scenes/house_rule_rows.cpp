#include "scenes/house_rule_rows.h"

#include <cstddef>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "match/settings_popup.h"
#include "match/stored_house_rules.h"
#include "presentation/house_rules_text.h"
#include "scenes/scene_building.h"
#include "scenes/table_settings.h"

namespace {

using house_rules_text::Rule;

constexpr float kHeadingFontSize = 40;
constexpr Vec2 kHeadingSize{840, 140};

void ShowRule(GameObject* row, Rule rule) {
  if (row == nullptr)
    return;
  const house_rules::HouseRules rules = house_rules::StoredHouseRules();
  if (GameObject* txt = row->Find("Txt"); Text* text = txt ? txt->GetComponent<Text>() : nullptr)
    text->text = house_rules_text::RowValue(rule, rules);
  if (GameObject* icon = row->Find("Icon");
      Image* image = icon ? icon->GetComponent<Image>() : nullptr)
    image->sprite = std::string(SettingsPopup::kIconFolder) +
                    (house_rules_text::IsOn(rule, rules) ? "TurnedOn" : "TurnedOff");
}

}  // namespace

void BuildHouseRuleRows(SettingsPopup& popup) {
  GameObject* content = popup.settingsMidContent.get();
  if (content == nullptr) {
    Log::Write("BuildHouseRuleRows: the settings popup has no list; no house rules rows");
    return;
  }
  // The section stands before the rules page, which explains the rules that are on.
  GameObject* before = content->Find(kHowToPlayRow);
  int at =
      before != nullptr ? before->SiblingIndex() : static_cast<int>(content->Children().size());
  const auto place = [&](GameObject* object) {
    if (object != nullptr)
      object->SetSiblingIndex(at++);
  };
  place(scene_building::PlaceText(kHouseRulesHeading, content, {0, 0, 0}, "House rules",
                                  kHeadingFontSize, scene_building::kPopupTitleColour,
                                  kHeadingSize.x)
            ->gameObject());
  const Ref<SettingsPopup> owner = &popup;
  std::size_t index = 0;
  for (const Rule rule : house_rules_text::kRules) {
    const char* name = kHouseRuleRows[index++];
    GameObject* made = AppendSettingsRow(popup, name, house_rules_text::RowLabel(rule),
                                         std::string(SettingsPopup::kIconFolder) + "TurnedOff",
                                         [owner, content, name, rule] {
                                           if (!owner || !owner->RowsAnswer())
                                             return;
                                           house_rules::StoreHouseRules(house_rules_text::NextValue(
                                               rule, house_rules::StoredHouseRules()));
                                           ShowRule(content->Find(name), rule);
                                           owner->NoticeNextMatch();
                                         });
    place(made);
    ShowRule(made, rule);
    popup.tableRowRefreshes.push_back(
        [content, name, rule] { ShowRule(content->Find(name), rule); });
  }
  LayoutSettingsRows(popup);
}
