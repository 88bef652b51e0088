// Saves the README's pictures of the settings: plays the table headless (software renderer,
// 540 x 960, virtual clock) into the first tricks, then opens the settings popup, its avatar
// popup, a name typed past its limit, its list from the rows of play down, the How to
// play and About pages, the in-match menu and its leave question, and leaves for the Lobby.
//   spades_settings_probe PICTURE_FOLDER [SEED [WIDTHxHEIGHT]]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/desktop/table_driver.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets.h"
#include "match/settings_popup.h"
#include "presentation/how_to_play_popup.h"
#include "presentation/in_game_settings.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: spades_settings_probe PICTURE_FOLDER [SEED [WIDTHxHEIGHT]]\n");
    return 2;
  }
  const std::string pictures = argv[1];
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  int width = 540;
  int height = 960;
  if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "spades_settings_probe: the size is WIDTHxHEIGHT, e.g. 1280x720\n");
    return 2;
  }
  bench::TableDriver table(seed, width, height);
  if (!table.ok()) {
    std::fprintf(stderr, "spades_settings_probe: %s\n", table.error().c_str());
    return 1;
  }
  constexpr std::uint64_t kMaxFrames = 30000;
  while (table.tricks() < 2 && table.frames() < kMaxFrames)
    table.Frame();
  const auto frames = [&table](int count) {
    for (int i = 0; i < count; ++i)
      table.Frame();
  };
  int failures = 0;
  const auto save = [&](const char* name) {
    if (!table.SavePng(pictures + "/" + name)) {
      std::fprintf(stderr, "spades_settings_probe: could not save %s\n", name);
      ++failures;
    }
  };
  table.engine().MakeCurrent();
  SettingsPopup* settings = InstanceOf<SettingsPopup>();
  InGameSettings* inMatch = InstanceOf<InGameSettings>();
  if (settings == nullptr || inMatch == nullptr) {
    std::fprintf(stderr, "spades_settings_probe: the table has no settings\n");
    return 1;
  }
  settings->SettingsToggle();
  frames(80);
  save("settings.png");
  // A name typed past its limit: the field stops at 16 characters, on one line, and the
  // popup says why as it happens.
  if (InputField* name = settings->nameInput.get()) {
    table.engine().QueueTap(name->gameObject()->position().xy());
    frames(2);
    table.engine().TypeText("WWWWWWWWWWWWWWWWWWW");
    frames(2);
    save("name-field.png");
    name->text.clear();
    table.engine().SubmitText();
    frames(2);
  }
  settings->AvatarPopupToggle();
  frames(80);
  save("avatar-popup.png");
  settings->AvatarPopupToggle();
  frames(60);
  GameObject* list = settings->settingsMidContent.get();
  GameObject* viewport = list != nullptr ? list->parent() : nullptr;
  // The table's own rows from the four-colour deck down (the house rules follow them).
  GameObject* fourColour = list != nullptr ? list->Find("fourColourDeck") : nullptr;
  if (ScrollView* view = viewport != nullptr ? viewport->GetComponent<ScrollView>() : nullptr;
      view != nullptr && fourColour != nullptr) {
    view->ScrollBy({0, (viewport->position().y + viewport->size().y / 2) -
                           (fourColour->position().y + fourColour->size().y / 2) - 12});
    frames(2);
    save("settings-rows.png");
  }
  if (HowToPlayPopup* rules = InstanceOf<HowToPlayPopup>()) {
    rules->Toggle();
    frames(80);
    save("how-to-play.png");
    rules->Toggle();
    frames(60);
  } else {
    std::fprintf(stderr, "spades_settings_probe: the settings have no How to play page\n");
    ++failures;
  }
  if (AboutPopup* about = InstanceOf<AboutPopup>()) {
    about->Toggle();
    frames(80);
    save("about.png");
    about->Toggle();
    frames(60);
  } else {
    std::fprintf(stderr, "spades_settings_probe: the settings have no About page\n");
    ++failures;
  }
  settings->SettingsToggle();
  frames(60);
  inMatch->SettingsToggleButton();
  frames(60);
  save("in-match-menu.png");
  inMatch->QuestionToggleButton();
  frames(60);
  save("in-match-question.png");
  inMatch->QuestionButtonYes();
  frames(90);
  save("lobby.png");
  return failures == 0 ? 0 : 1;
}
