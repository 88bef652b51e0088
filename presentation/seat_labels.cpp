#include "presentation/seat_labels.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <random>

#include "engine/widgets.h"
#include "match/general_game_settings.h"
#include "storage/player_prefs_manager.h"

namespace {

constexpr std::uint64_t kNameStreamSalt = 0x5eedba5eULL;
constexpr const char* kFallbackUserName = "You";
constexpr const char* kPartnerMark = " (Partner)";

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, so each character goes in as
  // unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::array<std::string, 3> DrawBotNames(const std::vector<std::string>& names,
                                        const std::string& userName, std::uint64_t seed) {
  std::vector<std::string> pool;
  for (const std::string& name : names) {
    if (Lower(name) != Lower(userName))
      pool.push_back(name);
  }
  std::array<std::string, 3> drawn{"B", "C", "D"};
  // With fewer than three usable names the letters B, C and D stand, and the ranges below never
  // run past the pool.
  if (pool.size() < drawn.size())
    return drawn;
  std::mt19937_64 stream(seed ^ kNameStreamSalt);
  // A partial shuffle: step i swaps a pick from positions i to the end into place i, so no entry
  // is taken twice. With 16 names the picks range over 0 to 15, 1 to 15 and 2 to 15.
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    std::uniform_int_distribution<std::size_t> pick(i, pool.size() - 1);
    std::swap(pool[i], pool[pick(stream)]);
    drawn[i] = pool[i];
  }
  return drawn;
}

void SeatLabels::Awake() {
  PublishInstance(this);
}

void SeatLabels::OnDestroy() {
  ClearInstance(this);
}

namespace {

std::string UserName() {
  std::string user = PlayerPrefsManager::GetPlayerName();
  return user.empty() ? std::string(kFallbackUserName) : user;
}

}  // namespace

void SeatLabels::Draw() {
  Chosen& bots = chosen();
  const std::vector<std::string> names(kBotNames.begin(), kBotNames.end());
  // The counter rises before use, so a run's first draw is seeded with 1.
  bots.names = DrawBotNames(names, UserName(), ++bots.draws);
  Refresh();
}

std::vector<std::string> SeatLabels::SeatNames() {
  const Chosen& bots = chosen();
  return {UserName(), bots.names[0], bots.names[1], bots.names[2]};
}

std::vector<std::string> SeatLabels::BoxNames() {
  const Chosen& bots = chosen();
  return {kFallbackUserName, bots.names[0], bots.names[1], bots.names[2]};
}

void SeatLabels::Refresh() {
  const std::string user = UserName();
  const Chosen& bots = chosen();
  const bool team = !GeneralGameSettings::IsSolo();
  const std::array<std::string, 4> texts = {
      user, bots.names[0], bots.names[1] + (team ? kPartnerMark : ""), bots.names[2]};
  for (std::size_t seat = 0; seat < labels.size(); ++seat) {
    if (Text* text = labels[seat].get())
      text->text = texts[seat];
  }
  const std::array<std::string, 4> boxTexts = {kFallbackUserName, bots.names[0], bots.names[1],
                                               bots.names[2]};
  for (std::size_t seat = 0; seat < boxLabels.size(); ++seat) {
    if (Text* text = boxLabels[seat].get())
      text->text = boxTexts[seat];
  }
}

void SeatLabels::MarkLeader(int seat) {
  // A seat outside 0 to 3 becomes -1, which matches no index, so the labels all turn white.
  leader_ = seat >= 0 && seat < 4 ? seat : -1;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (Text* text = labels[i].get())
      text->color = static_cast<int>(i) == leader_ ? kLeaderColour : Color::White();
  }
}

void DrawSeatLabels() {
  if (SeatLabels* labels = InstanceOf<SeatLabels>())
    labels->Draw();
}
