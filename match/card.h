#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The card and seat model every rule of a match shares. A card is a three-character name:
// a suit letter ("C", "D", "H", "S"; spades are trumps) and a two-digit rank "01" (the
// two) to "13" (the ace). A seat is 0 to 3 for A to D; the user is seat A; team "A" is
// seats A and C, team "B" seats B and D. Pure values only: the scene objects that show
// cards are named after these names.

namespace cards {

inline constexpr int kSeats = 4;
inline constexpr int kSuits = 4;
inline constexpr int kRanks = 13;
inline constexpr int kDeckSize = kSuits * kRanks;
inline constexpr int kHandSize = kRanks;

inline constexpr int kUser = 0;  // seat A
// The name every bot card carries while it lies face down.
inline constexpr std::string_view kFaceDownName = "UNCard";

inline constexpr std::array<std::string_view, kSuits> kSuitLetters = {"C", "D", "H", "S"};
inline constexpr std::string_view kSpades = "S";

// The suit of a card name: its first letter ("" for an empty name).
inline std::string Suit(std::string_view card) {
  return card.empty() ? std::string() : std::string(card.substr(0, 1));
}

// The rank of a card name, 1 (the two) to 13 (the ace); 0 for a name that is not a card.
inline int Rank(std::string_view card) {
  if (card.size() != 3)
    return 0;
  const char tens = card[1];
  const char ones = card[2];
  if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
    return 0;
  const int rank = (tens - '0') * 10 + (ones - '0');
  return rank >= 1 && rank <= kRanks ? rank : 0;
}

// Builds a name from a suit letter and a rank: hearts with 9 is "H09", with 10 "H10".
inline std::string CardName(std::string_view suit, int rank) {
  std::string name(suit);
  if (rank >= 0 && rank < 10)
    name += '0';
  name += std::to_string(rank);
  return name;
}

// True for the 52 names C01 .. S13.
inline bool IsCard(std::string_view card) {
  if (Rank(card) == 0)
    return false;
  for (std::string_view letter : kSuitLetters) {
    if (card.substr(0, 1) == letter)
      return true;
  }
  return false;
}

inline bool IsSpade(std::string_view card) {
  return card.substr(0, 1) == kSpades;
}

// Position of a suit letter in the deck order C, D, H, S; -1 when it is none.
inline int SuitIndex(std::string_view suit) {
  for (int i = 0; i < kSuits; ++i) {
    if (suit == kSuitLetters[static_cast<std::size_t>(i)])
      return i;
  }
  return -1;
}

inline bool IsSeat(int seat) {
  return seat >= 0 && seat < kSeats;
}

// Seat letters "A" to "D" and teams "A" / "B".
inline std::string SeatLetter(int seat) {
  return IsSeat(seat) ? std::string(1, static_cast<char>('A' + seat)) : std::string();
}
inline std::string SeatText(int seat) {
  return IsSeat(seat) ? std::to_string(seat) : std::string();
}

// Parses the decimal seat text "0" .. "3" the trick state keeps; nullopt for anything else.
inline std::optional<int> SeatFromText(std::string_view text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '3')
    return std::nullopt;
  return text[0] - '0';
}

inline bool IsTeamB(int seat) {
  return seat % 2 != 0;
}
inline std::string TeamOf(int seat) {
  return IsTeamB(seat) ? "B" : "A";
}
inline int PartnerOf(int seat) {
  return (seat + 2) % kSeats;
}

}  // namespace cards
