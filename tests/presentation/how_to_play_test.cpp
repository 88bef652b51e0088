#include "presentation/how_to_play.h"

#include <gtest/gtest.h>

#include <string>

#include "match/general_game_settings.h"
#include "match/scoring.h"

namespace {

// The line breaks keep a heading and its text from running together into a false match.
std::string AllText() {
  std::string all;
  for (const HowToPlaySection& section : HowToPlaySections())
    all += section.heading + "\n" + section.text + "\n";
  return all;
}

TEST(HowToPlay, NamesTheNumbersTheScoringUses) {
  const std::string text = AllText();
  // Values come from the settings, so a negative one must appear with its hyphen.
  for (int value : {GeneralGameSettings::endScoreTeam[0], GeneralGameSettings::endScoreTeam[1],
                    GeneralGameSettings::endScoreSolo[0], GeneralGameSettings::endScoreSolo[1],
                    GeneralGameSettings::nilScore[0], GeneralGameSettings::nilScore[1],
                    scoring::kPointsPerBidTrick, scoring::kMercyFloor - 1}) {
    EXPECT_NE(text.find(std::to_string(value)), std::string::npos) << value;
  }
}

TEST(HowToPlay, CoversEveryTopicOfTheRules) {
  const std::string text = AllText();
  for (const char* topic : {"partnership", "solo", "Bidding", "Nil", "Spades broken", "trumps",
                            "overtricks", "set", "Game End -200", "Undo", "Expert Undo", "Claim"}) {
    EXPECT_NE(text.find(topic), std::string::npos) << topic;
  }
  // One name for the rule: the settings row's.
  EXPECT_EQ(text.find("ercy"), std::string::npos);
}

}  // namespace
