/*
 * Builds a synthetic history file in the temporary folder, then times reading it back and turning
 * each match into a list line. The generator runs once, before the timed loop, and its shuffle has
 * a fixed seed, so repeated runs of one build parse the same text. The match count and file size
 * are reported after the timing, and the file is removed last because its size is read from disk.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/json_line.h"
#include "match/hand_review.h"

namespace {

namespace fs = std::filesystem;

// A lower limit: the size is tested only between matches, so the file passes it by part of a match
// and ends on a complete one.
constexpr std::uint64_t kHistoryBytes = 8ull * 1024 * 1024;
constexpr int kRoundsPerMatch = 8;

// Indexes run suit by suit, thirteen to each: 0 gives C01, 12 gives C13, 13 gives D01 and 51 gives
// S13. The padding zero keeps each name three characters long.
std::string CardName(int index) {
  const char suits[] = {'C', 'D', 'H', 'S'};
  const int rank = index % 13 + 1;
  return std::string(1, suits[index / 13]) + (rank < 10 ? "0" : "") + std::to_string(rank);
}

std::string Line(const JsonLine& line) {
  return line.str() + "\n";
}

// A full history file of the game's own events, about 8 MiB: matches of eight rounds with
// every deal, bid, card and trick written as the table writes them.
std::string WriteHistory() {
  const std::string path = (fs::temp_directory_path() / "spades-bench-history.jsonl").string();
  std::ofstream out(path, std::ios::trunc);
  std::mt19937 shuffle(7);
  std::uint64_t bytes = 0;
  // One clock runs through all matches. Each event advances it as its line is built, so a round
  // adds 500 + 4 x 700 + 13 x 2700 + 900 = 39,300 ms.
  long long millis = 0;
  for (int match = 1; bytes < kHistoryBytes; ++match) {
    std::string text = Line(JsonLine()
                                .Field("event", "match")
                                .Millis("t", millis)
                                .Field("match", match)
                                .Field("mode", "team")
                                .Field("diff", "relax")
                                .Field("length", 0)
                                .Field("target", 250)
                                .Field("nil", 50)
                                .Field("flow", "clock")
                                .Field("mercy", 1)
                                .Field("start", 0));
    std::vector<int> totals{0, 0};
    for (int round = 1; round <= kRoundsPerMatch; ++round) {
      std::vector<int> deck(52);
      for (int i = 0; i < 52; ++i)
        deck[i] = i;
      std::shuffle(deck.begin(), deck.end(), shuffle);
      std::vector<std::vector<std::string>> hands(4);
      // Dealing card i to seat i % 4 gives each seat exactly 13 cards, which the trick loop needs
      // when it reads hands[seat][trick - 1].
      for (int i = 0; i < 52; ++i)
        hands[i % 4].push_back(CardName(deck[i]));
      text += Line(JsonLine()
                       .Field("event", "deal")
                       .Millis("t", millis += 500)
                       .Field("match", match)
                       .Field("round", round)
                       .Field("pattern", 5)
                       .Field("hands", hands));
      for (int seat = 0; seat < 4; ++seat)
        text += Line(JsonLine()
                         .Field("event", "bid")
                         .Millis("t", millis += 700)
                         .Field("match", match)
                         .Field("round", round)
                         .Field("seat", seat)
                         .Field("bid", 3));
      std::vector<int> won(4, 0);
      for (int trick = 1; trick <= 13; ++trick) {
        std::vector<std::string> cards;
        for (int seat = 0; seat < 4; ++seat) {
          cards.push_back(hands[seat][trick - 1]);
          text += Line(JsonLine()
                           .Field("event", "play")
                           .Millis("t", millis += 600)
                           .Field("match", match)
                           .Field("round", round)
                           .Field("trick", trick)
                           .Field("seat", seat)
                           .Field("card", cards.back()));
        }
        // The winner follows from the trick number alone, not from the cards. Over 13 tricks seat
        // 1 wins four (1, 5, 9 and 13) and the others three each, so the counts still add up to
        // 13.
        const int winner = trick % 4;
        ++won[winner];
        text += Line(JsonLine()
                         .Field("event", "trick")
                         .Millis("t", millis += 300)
                         .Field("match", match)
                         .Field("round", round)
                         .Field("trick", trick)
                         .Field("winner", winner)
                         .Field("cards", cards));
      }
      const std::vector<int> scores{30, 30};
      totals[0] += scores[0];
      totals[1] += scores[1];
      text += Line(JsonLine()
                       .Field("event", "round")
                       .Millis("t", millis += 900)
                       .Field("match", match)
                       .Field("round", round)
                       .Field("bids", std::vector<int>{3, 3, 3, 3})
                       .Field("tricks", won)
                       .Field("scores", scores)
                       .Field("totals", totals)
                       .Field("end", round == kRoundsPerMatch ? "win" : ""));
    }
    out << text;
    bytes += text.size();
  }
  // The stream closes on return, which flushes its last buffer before the caller opens the file.
  return path;
}

// What opening the Hands screen costs on a full history: read and parse the whole file,
// then make every line of the list.
void BM_HandsListOfFullHistory(benchmark::State& state) {
  const std::string path = WriteHistory();
  std::size_t matches = 0;
  for (auto _ : state) {
    const ReviewHistory history = ReadReviewFiles(path);
    std::vector<std::string> lines;
    lines.reserve(history.matches.size());
    // Walks backwards, so the match written last becomes the first line of the list.
    for (auto it = history.matches.rbegin(); it != history.matches.rend(); ++it)
      lines.push_back(ReviewListLine(*it));
    matches = lines.size();
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["matches"] = static_cast<double>(matches);
  state.counters["MiB"] = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
  // With an error code the removal reports a failure instead of throwing out of the benchmark.
  std::error_code error;
  fs::remove(path, error);
}
BENCHMARK(BM_HandsListOfFullHistory)->Unit(benchmark::kMillisecond);

}  // namespace
