/*
 * Converts the comma-separated lists in storage to entries and back. The decoders cut the text
 * into pieces, test each against fixed words or with the strict Parse function for its code, keep
 * the valid ones as text and count the rest, so a damaged list costs one log line per kind of
 * loss, not one per piece. The encoders only join and check nothing, so callers must pass valid
 * entries. No state is kept between calls.
 */
#include "storage/encodings.h"

#include <algorithm>
#include <charconv>

#include "engine/log.h"
#include "engine/utf8.h"
#include "storage/storage_keys.h"

namespace {

constexpr char kSeparator = ',';

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

void LogDropped(std::string_view list, std::size_t dropped, std::string_view text,
                std::string_view what) {
  Log::Write(std::string(list) + ": left out " + std::to_string(dropped) + " " + std::string(what) +
             " of the stored text \"" + utf8::ForLog(text) + "\"");
}

// Calls visit(piece) for each piece between the separators, front to back, without copying
// the text (a damaged list can be a megabyte long).
template <class Visit>
void ForEachPiece(std::string_view text, Visit visit) {
  std::size_t begin = 0;
  while (true) {
    const std::size_t comma = text.find(kSeparator, begin);
    // The last piece has no separator behind it, so empty text still yields one empty piece.
    if (comma == std::string_view::npos) {
      visit(text.substr(begin));
      return;
    }
    visit(text.substr(begin, comma - begin));
    begin = comma + 1;
  }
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

// No entries and one empty entry both give "", so that difference is lost once stored.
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
  // Nothing at all or nothing but a sign: "", "+" and "-" end here.
  if (digitsFrom == text.size())
    return std::nullopt;
  // A second sign fails here: "+-3" loses its plus above and stops at the minus, which from_chars
  // alone would have accepted.
  for (std::size_t i = digitsFrom; i < text.size(); ++i) {
    if (!IsDigit(text[i]))
      return std::nullopt;
  }
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone can still overflow: 2147483648 is one past the largest value and gives none,
  // while -2147483648 fits.
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// ---- "Last Matches" ----

std::vector<std::string> DecodeLastMatches(std::string_view text) {
  std::vector<std::string> results;
  // Without this, ForEachPiece would hand over one empty piece, which would be counted and logged
  // as unreadable.
  if (text.empty())
    return results;
  std::size_t unreadable = 0;
  ForEachPiece(text, [&](std::string_view piece) {
    if (piece != kMatchWon && piece != kMatchLost)
      ++unreadable;
    else
      results.emplace_back(piece);
  });
  if (unreadable > 0)
    LogDropped(StorageKeys::LAST_MATCHES.key, unreadable, text, "entries that are neither W nor L");
  // The list is kept oldest first, so an over-long one loses its oldest results.
  if (results.size() > kLastMatchesLimit) {
    // Seven results give 2 here, so the two at the front go.
    const std::size_t beyondLimit = results.size() - kLastMatchesLimit;
    results.erase(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(beyondLimit));
    LogDropped(StorageKeys::LAST_MATCHES.key, beyondLimit, text, "results before the latest five");
  }
  return results;
}

std::string EncodeLastMatches(const std::vector<std::string>& entries) {
  return JoinList(entries);
}

// ---- "Badge List" ----

std::optional<BadgeCode> ParseBadgeCode(std::string_view text) {
  if (text.size() != 2 || kBadgeSections.find(text[0]) == std::string_view::npos)
    return std::nullopt;
  // A character that is no digit lands outside the range tested next: '/' gives -1 and ':' gives
  // 10.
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
  std::size_t repeated = 0;
  std::size_t codes = 0;
  ForEachPiece(text, [&](std::string_view piece) {
    if (piece.empty()) {
      // The empty entries a fresh install's list starts with stay, but no more of them than
      // a list of every badge could hold.
      if (entries.size() < kBadgeListEntryLimit)
        entries.emplace_back();
      else
        ++repeated;
    } else if (!ParseBadgeCode(piece)) {
      ++unreadable;
    } else if (codes >= kBadgeCount ||
               std::find(entries.begin(), entries.end(), piece) != entries.end()) {
      // Once all sixteen codes are held, a further valid code must be a repeat, so the search
      // through the entries is skipped.
      ++repeated;
    } else {
      // A badge earned is never lost to blank entries before it: one of those makes room.
      if (entries.size() >= kBadgeListEntryLimit) {
        // There is a blank to find: the list is full at 33 entries and fewer than 16 of them are
        // codes. The reverse search picks the last blank; base() points one past it, hence the -
        // 1. The codes keep their order.
        entries.erase(std::find(entries.rbegin(), entries.rend(), std::string()).base() - 1);
        ++repeated;
      }
      entries.emplace_back(piece);
      ++codes;
    }
  });
  if (unreadable > 0)
    LogDropped(StorageKeys::BADGE_LIST.key, unreadable, text, "entries that are not badge codes");
  if (repeated > 0)
    LogDropped(StorageKeys::BADGE_LIST.key, repeated, text, "repeated entries");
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
  // Works for a kind of one digit only; ParseGoalCode accepts 0 to 2.
  text += static_cast<char>('0' + code.kind);
  text += code.claimed ? '1' : '0';
  return text;
}

GoalList DecodeGoalList(std::string_view text) {
  GoalList list;
  std::size_t unreadable = 0;
  // The list grows by three codes a day; only the newest are worth reading, so it is read
  // from its end and whatever lies before the newest kGoalListLimit codes is cut away.
  std::size_t end = text.size();
  std::size_t cutAt = 0;
  while (true) {
    // rfind also looks at the position it is given, so end - 1 steps over the separator already
    // used. When the text starts with a comma, end reaches 0 and the subtraction would wrap
    // around, so the search is skipped.
    const std::size_t comma = end == 0 ? std::string_view::npos : text.rfind(kSeparator, end - 1);
    const std::size_t begin = comma == std::string_view::npos ? 0 : comma + 1;
    const std::string_view piece = text.substr(begin, end - begin);
    if (!piece.empty()) {
      // The limit counts readable codes, so damaged pieces use up none of the thirty. After the
      // thirtieth the walk goes on until another non-empty piece shows that something older is
      // being cut.
      if (list.entries.size() >= kGoalListLimit) {
        cutAt = end;
        break;
      }
      if (ParseGoalCode(piece))
        list.entries.emplace_back(piece);
      else
        ++unreadable;
    }
    if (comma == std::string_view::npos)
      break;
    end = comma;
  }
  // The walk collected the newest first. The loop below needs stored order, because a later code
  // overwrites an earlier one: "A10,B00,A11" leaves slot A claimed.
  std::reverse(list.entries.begin(), list.entries.end());
  for (const std::string& entry : list.entries) {
    const std::optional<GoalCode> code = ParseGoalCode(entry);
    // The entries hold only text that ParseGoalCode accepted, so code has a value and the index is
    // 0 to 2.
    list.slots[static_cast<std::size_t>(code->SlotIndex())] = code;
  }
  if (unreadable > 0)
    LogDropped(StorageKeys::GOAL_LIST.key, unreadable, text, "entries that are not goal codes");
  if (cutAt > 0) {
    // cutAt is the end of the newest piece left out, so the separators before it plus one count
    // the pieces, blank ones included: "A00,B00" has one comma and gives 2.
    const auto older =
        static_cast<std::size_t>(std::count(text.begin(), text.begin() + cutAt, kSeparator)) + 1;
    LogDropped(StorageKeys::GOAL_LIST.key, older, text, "older entries before the newest 30");
  }
  return list;
}

std::string EncodeGoalList(const std::vector<std::string>& entries) {
  return JoinList(entries);
}

// The slot letters are taken from the arguments unchecked, so the caller must keep the order A, B,
// C.
std::string EncodeCurrentGoals(const GoalCode& a, const GoalCode& b, const GoalCode& c) {
  return JoinList({GoalCodeText(a), GoalCodeText(b), GoalCodeText(c)});
}
