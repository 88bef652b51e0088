#include "match/match_journal.h"

#include <charconv>
#include <cstdint>
#include <type_traits>

namespace match {

namespace {

constexpr std::string_view kJournalName = "spades-table match journal ";
constexpr std::string_view kEndWord = "end";

// FNV-1a: a damaged byte anywhere changes it; not a defence against a forger.
std::uint64_t Checksum(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string Hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

bool Plain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == ':' || c == ',';
}

// A text as one word: bytes outside the plain set as %XX; "%" alone is the empty text.
std::string Escape(std::string_view text) {
  if (text.empty())
    return "%";
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string word;
  for (const char c : text) {
    if (Plain(c)) {
      word += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      word += '%';
      word += kDigits[byte >> 4];
      word += kDigits[byte & 0xF];
    }
  }
  return word;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Unescape(std::string_view word) {
  if (word == "%")
    return std::string();
  std::string text;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Plain(word[i])) {
      text += word[i];
      continue;
    }
    if (word[i] != '%' || i + 2 >= word.size())
      return std::nullopt;
    const int high = HexDigit(word[i + 1]);
    const int low = HexDigit(word[i + 2]);
    if (high < 0 || low < 0)
      return std::nullopt;
    text += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return text;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at <= line.size()) {
    const std::size_t space = line.find(' ', at);
    const std::size_t end = space == std::string_view::npos ? line.size() : space;
    words.push_back(line.substr(at, end - at));
    if (space == std::string_view::npos)
      break;
    at = space + 1;
  }
  return words;
}

std::optional<int> Int(std::string_view word) {
  int value = 0;
  const char* end = word.data() + word.size();
  const auto read = std::from_chars(word.data(), end, value);
  if (word.empty() || read.ec != std::errc() || read.ptr != end)
    return std::nullopt;
  return value;
}

std::string CommandLine(const Command& command) {
  return std::visit(
      [](const auto& c) -> std::string {
        using C = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<C, DealCommand>) {
          std::string line = "deal " + std::to_string(c.pattern);
          for (const Hand& hand : c.hands) {
            line += ' ';
            for (std::size_t i = 0; i < hand.size(); ++i)
              line += (i == 0 ? "" : ",") + hand[i];
          }
          return line;
        } else if constexpr (std::is_same_v<C, BidCommand>) {
          return "bid " + std::to_string(c.seat) + " " + std::to_string(c.bid) +
                 (c.blind ? " blind" : "");
        } else if constexpr (std::is_same_v<C, PlayCommand>) {
          return "play " + std::to_string(c.seat) + " " + Escape(c.card);
        } else if constexpr (std::is_same_v<C, LengthCommand>) {
          return "length " + std::to_string(c.length);
        } else if constexpr (std::is_same_v<C, MercyCommand>) {
          return "mercy " + std::to_string(c.mercy);
        } else if constexpr (std::is_same_v<C, AbandonCommand>) {
          return "abandon";
        } else if constexpr (std::is_same_v<C, UndoCommand>) {
          return "undo " + std::to_string(c.seat);
        } else {
          static_assert(std::is_same_v<C, ClaimCommand>, "every command has a line");
          return "claim " + std::to_string(c.seat);
        }
      },
      command);
}

std::optional<Hand> HandOf(std::string_view word) {
  Hand hand;
  std::size_t at = 0;
  while (at <= word.size()) {
    const std::size_t comma = word.find(',', at);
    const std::size_t end = comma == std::string_view::npos ? word.size() : comma;
    const std::string_view card = word.substr(at, end - at);
    if (!cards::IsCard(card))
      return std::nullopt;
    hand.emplace_back(card);
    if (comma == std::string_view::npos)
      break;
    at = comma + 1;
  }
  return hand;
}

bool Seat(const std::optional<int>& seat) {
  return seat && cards::IsSeat(*seat);
}

std::optional<Command> ParseCommand(const std::vector<std::string_view>& w) {
  const std::string_view name = w[0];
  if (name == "deal" && w.size() == 6) {
    DealCommand deal;
    const std::optional<int> pattern = Int(w[1]);
    if (!pattern || *pattern < 1 || *pattern > 5)
      return std::nullopt;
    deal.pattern = *pattern;
    for (std::size_t seat = 0; seat < deal.hands.size(); ++seat) {
      std::optional<Hand> hand = HandOf(w[seat + 2]);
      if (!hand)
        return std::nullopt;
      deal.hands[seat] = std::move(*hand);
    }
    return deal;
  }
  if (name == "bid" && (w.size() == 3 || (w.size() == 4 && w[3] == "blind"))) {
    const std::optional<int> seat = Int(w[1]);
    const std::optional<int> bid = Int(w[2]);
    if (!Seat(seat) || !bid)
      return std::nullopt;
    return BidCommand{*seat, *bid, w.size() == 4};
  }
  if (name == "play" && w.size() == 3) {
    const std::optional<int> seat = Int(w[1]);
    if (!Seat(seat) || !cards::IsCard(w[2]))
      return std::nullopt;
    return PlayCommand{*seat, std::string(w[2])};
  }
  if (name == "length" && w.size() == 2) {
    const std::optional<int> length = Int(w[1]);
    if (!length)
      return std::nullopt;
    return LengthCommand{*length};
  }
  if (name == "mercy" && w.size() == 2) {
    const std::optional<int> mercy = Int(w[1]);
    if (!mercy)
      return std::nullopt;
    return MercyCommand{*mercy};
  }
  if (name == "abandon" && w.size() == 1)
    return AbandonCommand{};
  if ((name == "undo" || name == "claim") && w.size() == 2) {
    const std::optional<int> seat = Int(w[1]);
    if (!Seat(seat))
      return std::nullopt;
    if (name == "undo")
      return UndoCommand{*seat};
    return ClaimCommand{*seat};
  }
  return std::nullopt;
}

// The configuration's fields, one "name=value" word each, in this order.
std::string ConfigLine(const MatchConfig& c) {
  std::string policies;
  for (std::size_t i = 0; i < c.policies.size(); ++i)
    policies += (i == 0 ? "" : ",") + Escape(c.policies[i]);
  return "config mode=" + Escape(c.mode) + " diff=" + Escape(c.diff) +
         " length=" + std::to_string(c.length) + " target=" + std::to_string(c.target) +
         " nil=" + std::to_string(c.nilValue) + " flow=" + Escape(c.flow) +
         " mercy=" + std::to_string(c.mercy) + " start=" + std::to_string(c.start) +
         " capped=" + std::to_string(c.cappedSeats) + " undo=" + (c.undo ? "1" : "0") +
         " id=" + Escape(c.id) + " policies=" + (policies.empty() ? "%" : policies) +
         // Only a match under house rules names them, so other journals read as before.
         (c.rules.AnyOn() ? " rules=" + house_rules::RuleList(c.rules) : "");
}

std::optional<MatchConfig> ParseConfig(const std::vector<std::string_view>& w) {
  static constexpr std::string_view kFields[] = {"mode",   "diff", "length", "target",
                                                 "nil",    "flow", "mercy",  "start",
                                                 "capped", "undo", "id",     "policies"};
  constexpr std::size_t kCount = std::size(kFields);
  constexpr std::string_view kRules = "rules=";
  const bool ruled = w.size() == kCount + 2 && w.back().substr(0, kRules.size()) == kRules;
  if (w.size() != kCount + 1 && !ruled)
    return std::nullopt;
  house_rules::HouseRules rules;
  if (ruled) {
    std::string error;
    if (!house_rules::ParseRuleList(w.back().substr(kRules.size()), rules, error) || !rules.AnyOn())
      return std::nullopt;
  }
  std::vector<std::string> values;
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string_view word = w[i + 1];
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos || word.substr(0, equals) != kFields[i])
      return std::nullopt;
    values.emplace_back(word.substr(equals + 1));
  }
  MatchConfig c;
  const std::optional<std::string> mode = Unescape(values[0]);
  const std::optional<std::string> diff = Unescape(values[1]);
  const std::optional<int> length = Int(values[2]);
  const std::optional<int> target = Int(values[3]);
  const std::optional<int> nil = Int(values[4]);
  const std::optional<std::string> flow = Unescape(values[5]);
  const std::optional<int> mercy = Int(values[6]);
  const std::optional<int> start = Int(values[7]);
  const std::optional<int> capped = Int(values[8]);
  const std::optional<int> undo = Int(values[9]);
  const std::optional<std::string> id = Unescape(values[10]);
  if (!mode || !diff || !length || !target || !nil || !flow || !mercy || !Seat(start) || !capped ||
      *capped < 0 || *capped > 15 || !undo || (*undo != 0 && *undo != 1) || !id)
    return std::nullopt;
  if ((*mode != "team" && *mode != scoring::kSoloMode) || (*length != 0 && *length != 1) ||
      (*flow != "clock" && *flow != "anticlock"))
    return std::nullopt;
  c.mode = *mode;
  c.diff = *diff;
  c.length = *length;
  c.target = *target;
  c.nilValue = *nil;
  c.flow = *flow;
  c.mercy = *mercy;
  c.start = *start;
  c.cappedSeats = static_cast<unsigned>(*capped);
  c.undo = *undo == 1;
  c.id = *id;
  c.rules = rules;
  if (values[11] != "%") {
    std::size_t at = 0;
    const std::string& list = values[11];
    while (at <= list.size()) {
      const std::size_t comma = list.find(',', at);
      const std::size_t end = comma == std::string::npos ? list.size() : comma;
      const std::optional<std::string> policy = Unescape(list.substr(at, end - at));
      if (!policy)
        return std::nullopt;
      c.policies.push_back(*policy);
      if (comma == std::string::npos)
        break;
      at = comma + 1;
    }
  }
  return c;
}

bool TableName(std::string_view name) {
  if (name.empty())
    return false;
  for (const char c : name) {
    if (!Plain(c) || c == ',' || c == ':')
      return false;
  }
  return true;
}

DecodedJournal Refuse(std::string reason) {
  return {std::nullopt, std::move(reason)};
}

}  // namespace

std::optional<std::string> MatchJournal::Get(std::string_view name) const {
  for (const auto& [key, value] : table) {
    if (key == name)
      return value;
  }
  return std::nullopt;
}

void MatchJournal::Set(std::string_view name, std::string value) {
  for (auto& [key, old] : table) {
    if (key == name) {
      old = std::move(value);
      return;
    }
  }
  table.emplace_back(std::string(name), std::move(value));
}

std::string EncodeJournal(const MatchJournal& journal) {
  std::string text(kJournalHeader);
  text += '\n';
  text += ConfigLine(journal.config);
  text += '\n';
  for (const auto& [name, value] : journal.table) {
    // A name the format cannot hold is the caller's bug; it is left out, never written
    // in a way that would spoil the journal.
    if (!TableName(name))
      continue;
    text += "table " + name + " " + Escape(value) + "\n";
  }
  for (const Command& command : journal.commands)
    text += CommandLine(command) + "\n";
  const std::uint64_t sum = Checksum(text);
  text +=
      std::string(kEndWord) + " " + std::to_string(journal.commands.size()) + " " + Hex(sum) + "\n";
  return text;
}

DecodedJournal DecodeJournal(std::string_view text) {
  if (text.substr(0, kJournalName.size()) != kJournalName)
    return Refuse("not a match journal");
  const std::size_t headerEnd = text.find('\n');
  if (headerEnd == std::string_view::npos)
    return Refuse("cut short");
  if (text.substr(0, headerEnd) != kJournalHeader)
    return Refuse(
        "written by a build with another format (" +
        std::string(text.substr(kJournalName.size(),
                                std::min<std::size_t>(headerEnd - kJournalName.size(), 16))) +
        ")");
  if (text.empty() || text.back() != '\n')
    return Refuse("cut short");
  // The closing line: "end COUNT CHECKSUM".
  const std::size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
  const std::vector<std::string_view> last =
      Words(text.substr(lastStart, text.size() - 1 - lastStart));
  if (last.size() != 3 || last[0] != kEndWord)
    return Refuse("cut short");
  if (last[2] != Hex(Checksum(text.substr(0, lastStart))))
    return Refuse("damaged (its checksum does not match)");
  const std::optional<int> count = Int(last[1]);

  MatchJournal journal;
  bool configRead = false;
  std::size_t at = headerEnd + 1;
  int lineNumber = 1;
  while (at < lastStart) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    const std::vector<std::string_view> words = Words(line);
    const std::string where = " at line " + std::to_string(lineNumber);
    if (words[0] == "config") {
      std::optional<MatchConfig> config = configRead ? std::nullopt : ParseConfig(words);
      if (!config)
        return Refuse("a configuration it cannot read" + where);
      journal.config = std::move(*config);
      configRead = true;
      continue;
    }
    if (!configRead)
      return Refuse("no configuration before" + where);
    if (words[0] == "table") {
      std::optional<std::string> value =
          words.size() == 3 && TableName(words[1]) && journal.commands.empty() ? Unescape(words[2])
                                                                               : std::nullopt;
      if (!value)
        return Refuse("a table value it cannot read" + where);
      journal.Set(words[1], std::move(*value));
      continue;
    }
    std::optional<Command> command = ParseCommand(words);
    if (!command)
      return Refuse("a line it cannot read" + where);
    journal.commands.push_back(std::move(*command));
  }
  if (!configRead)
    return Refuse("no configuration");
  if (!count || static_cast<std::size_t>(*count) != journal.commands.size())
    return Refuse("cut short (" + std::string(last[1]) + " commands announced)");

  MatchModel model(journal.config);
  for (std::size_t i = 0; i < journal.commands.size(); ++i) {
    const Outcome outcome = model.Apply(journal.commands[i]);
    if (!outcome.accepted())
      return Refuse("command " + std::to_string(i + 1) + " refused: " + outcome.refusal);
  }
  return {std::move(journal), {}};
}

MatchModel RestoreMatch(const MatchJournal& journal) {
  return MatchModel::Replay(journal.config, journal.commands);
}

}  // namespace match
