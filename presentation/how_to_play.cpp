#include "presentation/how_to_play.h"

#include <sstream>

#include "match/card.h"
#include "match/general_game_settings.h"
#include "match/scoring.h"
#include "presentation/house_rules_text.h"

namespace {

std::string Number(int value) {
  return std::to_string(value);
}

}  // namespace

std::vector<HowToPlaySection> HowToPlaySections(const house_rules::HouseRules& rules) {
  using S = GeneralGameSettings;
  const std::string perTrick = Number(scoring::kPointsPerBidTrick);
  const std::string mercyAt = Number(scoring::kMercyFloor - 1);
  const std::string hand = Number(cards::kHandSize);
  const std::string nilValue =
      rules.nilValue != house_rules::kNilByLength
          ? Number(rules.nilValue) + " whatever the match length, by the house rule"
          : Number(S::nilScore[0]) + " in the short match, " + Number(S::nilScore[1]) +
                " in the long one";
  std::vector<HowToPlaySection> sections = {
      {"The table", "Four seats, " + hand +
                        " cards each. In partnership play you sit with the seat across the "
                        "table against the two others; in solo play every seat plays for itself."},
      {"Bidding", "Each seat says how many tricks it will take, 1 to " + hand +
                      ", or Nil. In partnership play the two bids of a side add up to " + hand +
                      " at most."},
      {"Play",
       "Follow the suit that was led if you can; otherwise play any card. The highest card of "
       "the led suit wins, unless a spade was played: spades are trumps and the highest spade "
       "wins."},
      {"Spades broken",
       rules.spadesAnyTime
           ? "By the house rule Spades Any Time, a spade may be led at any time."
           : "Nobody may lead a spade until a spade has been played on another suit, unless only "
             "spades are left in the hand."},
      {"Scoring", "A bid made scores " + perTrick + " a trick bid and 1 for each trick over, " +
                      (rules.bags ? std::string("and the overtricks count as bags (below). ")
                                  : std::string("with no penalty for overtricks. ")) +
                      "A bid set (fewer tricks than bid) loses " + perTrick +
                      " a trick bid. In partnership play the side's tricks count together."},
      {"Nil", "A Nil bid takes no trick: made, it wins the Nil value (" + nilValue +
                  "); with a trick taken it loses as much. In solo play a Nil "
                  "bidder also scores 1 for each trick it takes."},
      {"Winning", "Partnerships play to " + Number(S::endScoreTeam[0]) + " (short) or " +
                      Number(S::endScoreTeam[1]) + " (long); solo to " +
                      Number(S::endScoreSolo[0]) + " or " + Number(S::endScoreSolo[1]) +
                      ", passed by one seat alone on top. The higher total wins."},
      // Named as its settings row names it.
      {"Game End -200", "With Game End -200 on, a partnership match ends as soon as one side has " +
                            mercyAt + " or less."},
      {"Undo and Claim",
       "Undo takes back your last card, and the cards played after it, until you play your next "
       "one; at Expert only with Expert Undo on in the settings. A round with a card taken back "
       "earns no excellent or perfect title. Claim shows when your side must take every trick "
       "left whatever the others hold; it plays the round out at once."},
  };
  for (const house_rules_text::Paragraph& paragraph :
       house_rules_text::HowToPlayParagraphs(rules, S::nilScore[0], S::nilScore[1]))
    sections.push_back({paragraph.heading, paragraph.text});
  return sections;
}

namespace {

// A word's width in small letters: capitals count as 1.35.
double WordWidth(const std::string& word, double capitalWeight) {
  double width = 0;
  for (const char c : word)
    width += c >= 'A' && c <= 'Z' ? capitalWeight : 1.0;
  return width;
}

std::vector<std::string> Wrap(const std::string& text, std::size_t width, double capitalWeight) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  double used = 0;
  const double limit = static_cast<double>(width);
  while (words >> word) {
    const double wordWidth = WordWidth(word, capitalWeight);
    if (!line.empty() && used + 1 + wordWidth > limit) {
      lines.push_back(line);
      line.clear();
      used = 0;
    }
    used += (line.empty() ? 0 : 1) + wordWidth;
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty())
    lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> WrapPageWords(const std::string& text, std::size_t width) {
  return Wrap(text, width, 1.35);
}

std::vector<std::string> WrapWords(const std::string& text, std::size_t width) {
  return Wrap(text, width, 1.0);
}
