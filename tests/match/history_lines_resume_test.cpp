#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random.h"
#include "history_checker.h"
#include "match/history_lines.h"
#include "match/match_model.h"
#include "tests/match/match_play.h"

namespace {

using match::Command;
using match::MatchModel;
using match::Phase;

// Writes the history of a model's commands as the table would, the time going on by a
// quarter second a line.
class Recorder {
 public:
  explicit Recorder(int matchNumber) : number_(matchNumber) {}

  match::Outcome Apply(MatchModel& model, const Command& command) {
    match::Outcome outcome = model.Apply(command);
    for (const match::MatchEvent& event : outcome.events)
      Write(event);
    return outcome;
  }
  void Write(const match::MatchEvent& event) {
    const std::string line = match::HistoryLine(event, number_, millis_ += 250);
    if (!line.empty())
      lines.push_back(line);
  }
  // A new run of the program: its clock starts again. (Its "table" line is left out: these
  // deals are not steered.)
  void NewRun() { millis_ = 0; }
  void Resume(const std::string& id, int number) {
    number_ = number;
    lines.push_back(match::ResumeLine(number, id, millis_ += 250));
  }

  std::vector<std::string> lines;

 private:
  int number_;
  long long millis_ = 0;
};

history_check::HistoryChecker Check(const std::vector<std::string>& lines) {
  history_check::HistoryChecker checker;
  for (std::size_t i = 0; i < lines.size(); ++i)
    checker.CheckLine(lines[i], static_cast<long>(i + 1));
  return checker;
}

std::string Violations(const history_check::HistoryChecker& checker) {
  std::string text;
  for (const auto& v : checker.firstViolations())
    text += std::to_string(v.line) + " " + v.kind + ": " + v.detail + "\n";
  return text;
}

match::MatchConfig Config(const std::string& id) {
  match::MatchConfig config = match::MatchConfig::For("team", "relax", 0, "clock", 1, 0);
  config.id = id;
  return config;
}

// Plays the model on, taking back some of the user's cards (the bots then answer anew) and
// claiming when a claim holds late in a round, until `stop` says so.
template <class Stop>
void PlayOn(MatchModel& model, Recorder& recorder, SeededRandom& random, Stop stop) {
  while (model.state().phase != Phase::kOver && !stop(model)) {
    const match::MatchState& s = model.state();
    if (s.phase == Phase::kPlaying && s.turn == 0 && s.claimedBy < 0 && s.tricksDone >= 9 &&
        model.ClaimRefusal(0).empty()) {
      recorder.Apply(model, match::ClaimCommand{0});
      continue;
    }
    if (s.phase == Phase::kPlaying && s.turn == 0 && model.UndoRefusal(0).empty() &&
        random.Range(0, 3) == 0) {
      recorder.Apply(model, match::UndoCommand{0});
      continue;
    }
    if (std::optional<std::string> card = model.ClaimCard()) {
      recorder.Apply(model, match::PlayCommand{0, *card});
      continue;
    }
    recorder.Apply(model, match_play::NextCommand(model, random));
  }
}

// A history with undos, claims and a match resumed by a later run passes the checker,
// which follows the resumed match on from where its earlier run left it.
TEST(HistoryLines, UndoClaimAndResumePassTheChecker) {
  SeededRandom random(12);
  Recorder recorder(1);
  MatchModel first(Config("20270103-0001"));
  // The run stops mid-trick of the third round.
  PlayOn(first, recorder, random, [](const MatchModel& m) {
    return m.state().round == 3 && m.state().tricksDone == 4 && m.state().trick.playCount() == 2;
  });
  ASSERT_EQ(first.state().phase, Phase::kPlaying);
  recorder.NewRun();
  // The next run: the table starts, the match goes on as number 1 of this run, then ends;
  // a second match follows it.
  recorder.Resume("20270103-0001", 1);
  PlayOn(first, recorder, random, [](const MatchModel&) { return false; });
  Recorder next(2);
  MatchModel second(Config("20270103-0002"));
  PlayOn(second, next, random, [](const MatchModel& m) { return m.state().round == 2; });
  recorder.lines.insert(recorder.lines.end(), next.lines.begin(), next.lines.end());

  const history_check::HistoryChecker checker = Check(recorder.lines);
  EXPECT_EQ(checker.violationCount(), 0) << Violations(checker);
  EXPECT_GT(checker.counts().undos, 3);
  EXPECT_GT(checker.counts().claims, 0);
  EXPECT_EQ(checker.counts().resumes, 1);
  EXPECT_GT(checker.counts().rounds, 4);
  EXPECT_EQ(checker.counts().wins + checker.counts().losses, 1);
}

// The checker catches an undo of a card that was not the seat's last, a claim whose trick
// goes to the other side, a resume of a finished match and two matches with one id.
TEST(HistoryLines, CheckerCatchesWhatUndoClaimAndResumeMustNotDo) {
  SeededRandom random(31);
  Recorder recorder(1);
  MatchModel model(Config("m-1"));
  PlayOn(model, recorder, random, [](const MatchModel& m) {
    return m.state().phase == Phase::kPlaying && m.state().tricksDone == 3 && m.state().turn == 0;
  });
  const std::vector<std::string> base = recorder.lines;

  // An undo naming another card.
  Recorder wrongUndo = recorder;
  MatchModel played = model;
  const std::string card = played.LegalCards(0).front();
  wrongUndo.Apply(played, match::PlayCommand{0, card});
  wrongUndo.Write(match::Undone{played.state().round, 4, 0, card == "C13" ? "C12" : "C13"});
  EXPECT_EQ(Check(wrongUndo.lines).violationsByKind().count("undo-unknown"), 1u)
      << Violations(Check(wrongUndo.lines));

  // A claim written where it does not hold: some trick after it goes to the others.
  Recorder falseClaim = recorder;
  MatchModel claimed = model;
  falseClaim.Write(match::Claimed{claimed.state().round, 0, 10});
  while (claimed.state().phase == Phase::kPlaying)
    falseClaim.Apply(claimed, match_play::NextCommand(claimed, random));
  const bool sideTookAll = claimed.state().tricks[0] + claimed.state().tricks[2] -
                               model.state().tricks[0] - model.state().tricks[2] ==
                           10;
  ASSERT_FALSE(sideTookAll) << "pick a seed where the others take a trick";
  EXPECT_EQ(Check(falseClaim.lines).violationsByKind().count("claim-broken"), 1u);

  // A finished match resumed; the same id twice.
  Recorder finished = recorder;
  MatchModel ended = model;
  PlayOn(ended, finished, random, [](const MatchModel&) { return false; });
  finished.NewRun();
  finished.Resume("m-1", 1);
  EXPECT_EQ(Check(finished.lines).violationsByKind().count("resume-ended"), 1u);
  Recorder again = finished;
  again.lines.pop_back();
  Recorder twin(1);
  MatchModel copy(Config("m-1"));
  PlayOn(copy, twin, random,
         [](const MatchModel& m) { return m.state().round == 1 && m.state().bidsMade == 1; });
  again.lines.insert(again.lines.end(), twin.lines.begin(), twin.lines.end());
  EXPECT_EQ(Check(again.lines).violationsByKind().count("match-id"), 1u)
      << Violations(Check(again.lines));
  EXPECT_EQ(Check(base).violationCount(), 0) << Violations(Check(base));
}

}  // namespace
