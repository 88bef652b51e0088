#include "match/history_lines.h"

#include <type_traits>
#include <vector>

namespace match {

namespace {

std::vector<int> Ints(const std::array<int, cards::kSeats>& values) {
  return {values.begin(), values.end()};
}

}  // namespace

std::string_view HistoryEventName(const MatchEvent& event) {
  return std::visit(
      [](const auto& e) -> std::string_view {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, MatchStarted>)
          return "match";
        else if constexpr (std::is_same_v<E, Dealt>)
          return "deal";
        else if constexpr (std::is_same_v<E, BidDeclared>)
          return "bid";
        else if constexpr (std::is_same_v<E, CardPlayed>)
          return "play";
        else if constexpr (std::is_same_v<E, TrickTaken>)
          return "trick";
        else if constexpr (std::is_same_v<E, RoundScored>)
          return "round";
        else if constexpr (std::is_same_v<E, ConfigChanged>)
          return "config";
        else if constexpr (std::is_same_v<E, Abandoned>)
          return "abandon";
        else if constexpr (std::is_same_v<E, Undone>)
          return "undo";
        else if constexpr (std::is_same_v<E, Claimed>)
          return "claim";
        else if constexpr (std::is_same_v<E, MatchEnded>)
          return "";
        else
          static_assert(std::is_void_v<E>, "every event is named");  // E is never void
      },
      event);
}

void AddHistoryFields(JsonLine& line, const MatchEvent& event, int match) {
  line.Field("match", match);
  std::visit(
      [&line](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, MatchStarted>) {
          const MatchConfig& c = e.config;
          // An older caller that names no match writes no id.
          if (!c.id.empty())
            line.Field("id", c.id);
          line.Field("mode", c.mode)
              .Field("diff", c.diff)
              .Field("length", c.length)
              .Field("target", c.target)
              .Field("nil", c.nilValue)
              .Field("flow", c.flow)
              .Field("mercy", c.mercy)
              .Field("start", c.start);
          if (c.names.size() == cards::kSeats)
            line.Field("names", c.names);
          if (c.rules.AnyOn())
            line.Object("rules", house_rules::RulesObject(c.rules));
          if (!c.policies.empty())
            line.Field("policies", c.policies);
        } else if constexpr (std::is_same_v<E, Dealt>) {
          line.Field("round", e.round)
              .Field("pattern", e.pattern)
              .Field("hands", std::vector<Hand>(e.hands.begin(), e.hands.end()));
        } else if constexpr (std::is_same_v<E, BidDeclared>) {
          line.Field("round", e.round).Field("seat", e.seat).Field("bid", e.bid);
          if (e.blind)
            line.Bool("blind", true);
        } else if constexpr (std::is_same_v<E, CardPlayed>) {
          line.Field("round", e.round)
              .Field("trick", e.trick)
              .Field("seat", e.seat)
              .Field("card", e.card);
        } else if constexpr (std::is_same_v<E, TrickTaken>) {
          line.Field("round", e.round)
              .Field("trick", e.trick)
              .Field("winner", e.winner)
              .Field("cards", e.cards);
        } else if constexpr (std::is_same_v<E, RoundScored>) {
          line.Field("round", e.round)
              .Field("bids", Ints(e.bids))
              .Field("tricks", Ints(e.tricks))
              .Field("scores", e.scores)
              .Field("totals", e.totals)
              .Field("end", e.end);
          if (!e.bags.empty())
            line.Field("bags", e.bags);
        } else if constexpr (std::is_same_v<E, ConfigChanged>) {
          if (e.length)
            line.Field("length", *e.length);
          if (e.target)
            line.Field("target", *e.target);
          if (e.nil)
            line.Field("nil", *e.nil);
          if (e.mercy)
            line.Field("mercy", *e.mercy);
        } else if constexpr (std::is_same_v<E, Undone>) {
          line.Field("round", e.round)
              .Field("trick", e.trick)
              .Field("seat", e.seat)
              .Field("card", e.card);
        } else if constexpr (std::is_same_v<E, Claimed>) {
          line.Field("round", e.round).Field("seat", e.seat).Field("tricks", e.tricks);
        }
      },
      event);
}

std::string ResumeLine(int match, std::string_view id, long long millis) {
  JsonLine line;
  line.Field("event", "resume").Millis("t", millis).Field("match", match).Field("id", id);
  return line.str();
}

std::string HistoryLine(const MatchEvent& event, int match, long long millis) {
  const std::string_view name = HistoryEventName(event);
  if (name.empty())
    return {};
  JsonLine line;
  line.Field("event", name).Millis("t", millis);
  AddHistoryFields(line, event, match);
  return line.str();
}

}  // namespace match
