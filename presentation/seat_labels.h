#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/run.h"

class Text;

// Who is who: a name on each seat panel, the player's stored name at seat A, and for each
// bot seat a name drawn at every new match from the table's own list (never the player's,
// never twice), "(Partner)" beside seat C's in partnership play. The names come from a
// random stream of their own, seeded from the count of draws in the run, so the deals and
// the bots' choices of a seed are those they would be without labels. InGamePlayerInfo
// draws them when it draws the bots' avatars. The seat that led the trick in play is marked
// (LastTrick tells it as the cards are noted).
class SeatLabels : public Behaviour {
 public:
  static constexpr std::array<const char*, 16> kBotNames = {
      "Ada",  "Bram",  "Cleo", "Dario", "Edda", "Finn", "Greta", "Hugo",
      "Ines", "Jonas", "Kira", "Lev",   "Mara", "Niko", "Odile", "Pavel"};

  // The two partnerships wherever the table names them (round end, score sheet, replays):
  // the player's side first, as the solo boxes call the player "You".
  static constexpr std::array<const char*, 2> kTeamNames = {"Us", "Them"};

  std::array<Ref<Text>, 4> labels;  // seat order A to D (set in the scene)
  // The solo scoreboard's box names, seat order A to D: "You" and the bots' names (the
  // player's own name may be too long for a box).
  std::array<Ref<Text>, 4> boxLabels;

  // The bots' names of the current match, kept for the run so a reload shows the same.
  struct Chosen {
    std::uint64_t draws = 0;
    std::array<std::string, 3> names;
  };
  static Chosen& chosen() { return Run::Current().Get<Chosen>(); }

  void Awake() override;
  void OnDestroy() override;

  // New names for the bots, then the four labels.
  void Draw();
  // Writes the four labels (the player's name may have changed).
  void Refresh();
  // The names the four seats show this match, seat order, without the partner's mark.
  static std::vector<std::string> SeatNames();
  // The short names of the solo scoreboard's boxes: "You" and the bots' names.
  static std::vector<std::string> BoxNames();
  // The seat that led the trick in play shows its name in gold; -1 for none.
  void MarkLeader(int seat);
  int leader() const { return leader_; }

  static constexpr Color kLeaderColour = Color::Rgb255(255, 214, 90);

 private:
  int leader_ = -1;
};

// Three different names from `names`, none equal to `userName` (letter case aside), drawn
// by a generator seeded with `seed`.
std::array<std::string, 3> DrawBotNames(const std::vector<std::string>& names,
                                        const std::string& userName, std::uint64_t seed);

// Draws new bot names on the table's seat labels, when it has them.
void DrawSeatLabels();
