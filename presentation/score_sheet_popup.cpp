/*
 * Fills and shows a popup with the latest rounds of the match in play and a line for the round
 * under way. Open writes the texts from the score record and the ScoreManager before it switches
 * the objects on, so it has to run again to show later scores. Start closes the popup, which keeps
 * it hidden when the scene begins.
 */
#include "presentation/score_sheet_popup.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/widgets.h"
#include "match/general_game_settings.h"
#include "match/hand_history.h"
#include "match/score_manager.h"
#include "match/score_sheet.h"

void ScoreSheetPopup::Awake() {
  PublishInstance(this);
}

void ScoreSheetPopup::Start() {
  Close();
}

void ScoreSheetPopup::OnDestroy() {
  ClearInstance(this);
}

bool ScoreSheetPopup::IsOpen() const {
  return popup && popup->activeSelf();
}

void ScoreSheetPopup::Open() {
  const bool solo = GeneralGameSettings::IsSolo();
  const ScoreSheetRecord& sheet = CurrentScoreSheet();
  // A record of another match (the one before a new deal) shows nothing.
  const bool thisMatch = sheet.match == HandHistory::Current().match();
  const std::size_t count = thisMatch ? sheet.rounds.size() : 0;
  const std::size_t shown = std::min(count, static_cast<std::size_t>(kShownRounds));
  if (Text* text = header.get())
    text->text = SheetHeader(solo);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Text* text = lines[i].get();
    if (text == nullptr)
      continue;
    text->text = i < shown ? SheetLine(sheet.rounds[count - shown + i], solo) : std::string();
  }
  if (Text* text = current.get()) {
    std::string line = "Now";
    if (const ScoreManager* scores = InstanceOf<ScoreManager>()) {
      ScoreSheetRound now;
      const scoring::RoundState state = scores->Round();
      now.bids = state.bids;
      now.tricks = state.points;
      for (const ScoreSheetEntry& entry : SheetEntries(now, solo))
        line += " | bid " + std::to_string(entry.bid) + " took " + std::to_string(entry.tricks);
    }
    text->text = line;
  }
  if (black)
    black->SetActive(true);
  if (popup)
    popup->SetActive(true);
}

void ScoreSheetPopup::Close() {
  if (black)
    black->SetActive(false);
  if (popup)
    popup->SetActive(false);
}
