#include "storage/encodings.h"

#include <charconv>

#include "engine/log.h"
#include "storage/storage_keys.h"

namespace {

constexpr char kSeparator = ',';

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

void LogDropped(std::string_view list, std::size_t dropped, std::string_view text,
                std::string_view what) {
  Log::Write(std::string(list) + ": left out " + std::to_string(dropped) + " " + std::string(what) +
             " of the stored text \"" + std::string(text) + "\"");
}

}  // namespace

std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> entries;
  std::size_t begin = 0;
  while (true) {
    const std::size_t comma = text.find(kSeparator, begin);
    if (comma == std::string_view::npos) {
      entries.emplace_back(text.substr(begin));
      return entries;
    }
    entries.emplace_back(text.substr(begin, comma - begin));
    begin = comma + 1;
  }
}

std::string JoinList(const std::vector<std::string>& entries) {
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0)
      text += kSeparator;
    text += entries[i];
  }
  return text;
}

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  // from_chars takes no "+", so a plus sign is dropped here and a minus left for it.
  std::size_t digitsFrom = 0;
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  else if (!text.empty() && text.front() == '-')
    digitsFrom = 1;
  if (digitsFrom == text.size())
    return std::nullopt;
  for (std::size_t i = digitsFrom; i < text.size(); ++i) {
    if (!IsDigit(text[i]))
      return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// ---- "Last Matches" ----

std::vector<std::string> DecodeLastMatches(std::string_view text) {
  std::vector<std::string> results;
  if (text.empty())
    return results;
  std::size_t unreadable = 0;
  std::size_t beyondLimit = 0;
  for (std::string& piece : SplitList(text)) {
    if (piece != kMatchWon && piece != kMatchLost) {
      ++unreadable;
    } else if (results.size() >= kLastMatchesLimit) {
      ++beyondLimit;
    } else {
      results.push_back(std::move(piece));
    }
  }
  if (unreadable > 0)
    LogDropped(StorageKeys::LAST_MATCHES.key, unreadable, text, "entries that are neither W nor L");
  if (beyondLimit > 0)
    LogDropped(StorageKeys::LAST_MATCHES.key, beyondLimit, text, "results beyond the latest five");
  return results;
}

std::string EncodeLastMatches(const std::vector<std::string>& entries) {
  return JoinList(entries);
}

// ---- "Badge List" ----

std::optional<BadgeCode> ParseBadgeCode(std::string_view text) {
  if (text.size() != 2 || kBadgeSections.find(text[0]) == std::string_view::npos)
    return std::nullopt;
  const int number = text[1] - '0';
  if (number < 1 || number > kBadgesPerSection)
    return std::nullopt;
  return BadgeCode{text[0], number};
}

std::string BadgeCodeText(const BadgeCode& code) {
  return std::string(1, code.section) + std::to_string(code.number);
}

std::vector<std::string> DecodeBadgeList(std::string_view text) {
  std::vector<std::string> entries;
  std::size_t unreadable = 0;
  for (std::string& piece : SplitList(text)) {
    if (piece.empty() || ParseBadgeCode(piece))
      entries.push_back(std::move(piece));
    else
      ++unreadable;
  }
  if (unreadable > 0)
    LogDropped(StorageKeys::BADGE_LIST.key, unreadable, text, "entries that are not badge codes");
  return entries;
}

std::string EncodeBadgeList(const std::vector<std::string>& entries) {
  return JoinList(entries);
}

// ---- "Goal List" ----

std::optional<GoalCode> ParseGoalCode(std::string_view text) {
  if (text.size() != 3 || kGoalSlots.find(text[0]) == std::string_view::npos)
    return std::nullopt;
  const int kind = text[1] - '0';
  if (kind < 0 || kind >= kGoalKinds)
    return std::nullopt;
  if (text[2] != '0' && text[2] != '1')
    return std::nullopt;
  return GoalCode{text[0], kind, text[2] == '1'};
}

std::string GoalCodeText(const GoalCode& code) {
  std::string text(1, code.slot);
  text += static_cast<char>('0' + code.kind);
  text += code.claimed ? '1' : '0';
  return text;
}

GoalList DecodeGoalList(std::string_view text) {
  GoalList list;
  std::size_t unreadable = 0;
  for (std::string& piece : SplitList(text)) {
    if (piece.empty())
      continue;
    const std::optional<GoalCode> code = ParseGoalCode(piece);
    if (!code) {
      ++unreadable;
      continue;
    }
    list.slots[static_cast<std::size_t>(code->SlotIndex())] = code;
    list.entries.push_back(std::move(piece));
  }
  if (unreadable > 0)
    LogDropped(StorageKeys::GOAL_LIST.key, unreadable, text, "entries that are not goal codes");
  return list;
}

std::string EncodeGoalList(const std::vector<std::string>& entries) {
  return JoinList(entries);
}

std::string EncodeCurrentGoals(const GoalCode& a, const GoalCode& b, const GoalCode& c) {
  return JoinList({GoalCodeText(a), GoalCodeText(b), GoalCodeText(c)});
}
