/*
 * Stores a game type and direction, lets the table deal, and checks that the recorded match line
 * and the live match state agree on what is played. Each case gets a fresh table, and its settings
 * are stored before the load because the load deals the match at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/utf8.h"
#include "match/general_game_settings.h"
#include "match/turn_manager.h"
#include "tests/match/table_fixture.h"

namespace {

// A garbled stored mode or direction plays as its default, and the hand history names what
// the table plays, in valid UTF-8.
TEST(StoredMode, GarbledGameTypeAndFlowPlayAndAreRecordedAsTheirDefaults) {
  struct Case {
    std::string type;
    std::string flow;
    std::string playedMode;
    std::string playedFlow;
  };
  // "solo" followed by a stray byte is not read as solo. The third case is the control: valid
  // values that differ from the defaults must come through untouched.
  const std::vector<Case> cases = {
      {"partners", "widdershins", "team", "anticlock"},
      {"solo\xFF", "clock\xC3", "team", "anticlock"},
      {"solo", "clock", "solo", "clock"},
      {"\xE2\x99", "\x80", "team", "anticlock"},
  };
  for (const Case& c : cases) {
    // The label uses the played values, which are plain text, since the stored ones may hold
    // broken bytes.
    SCOPED_TRACE(c.playedMode + " " + c.playedFlow);
    GameTable table;
    table.world.store().SetInt("App Session", 4);  // a returning player: no first-run values
    table.world.store().SetString("Game Type", c.type);
    table.world.store().SetString("Game Flow", c.flow);
    table.Load(3);
    table.world.RunFor(3.0);
    const std::vector<std::string> matches = table.Events("match");
    ASSERT_FALSE(matches.empty());
    EXPECT_NE(matches[0].find("\"mode\":\"" + c.playedMode + "\""), std::string::npos)
        << matches[0];
    EXPECT_NE(matches[0].find("\"flow\":\"" + c.playedFlow + "\""), std::string::npos)
        << matches[0];
    EXPECT_EQ(GeneralGameSettings::gameMode(), c.playedMode);
    EXPECT_EQ(TurnManager::turnPath(), c.playedFlow);
    for (const std::string& line : table.history)
      EXPECT_TRUE(utf8::IsValid(line)) << line;
  }
}

}  // namespace
