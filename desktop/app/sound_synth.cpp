/*
 * Builds short sound effects as float samples by adding sine tones and filtered noise into a
 * zeroed buffer. SynthesiseClip picks the builder for a Clip; the builder sizes its own buffer and
 * layers AddTone and AddNoise into it, then Normalise scales the sum. Levels inside a builder
 * therefore only balance its layers, and the sum may pass 1 on the way. ClipForName stands apart:
 * it turns a file-like name into a Clip and touches no samples.
 */
#include "desktop/app/sound_synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <utility>

namespace desktop {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A tiny fixed-seed noise source, so every run makes the same clips.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Next() {
    // The unsigned state wraps on overflow, which the generator relies on. Its top 24 bits divided
    // by 2^23 give 0 up to just under 2, so the result lies in [-1, 1); a state of 0x80000000
    // gives 0.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
  }

 private:
  std::uint32_t state_;
};

// Samples of `seconds` length.
std::vector<float> Silence(double seconds, int rate) {
  // At least one sample is returned, even for a length of zero. Half a second at 8000 gives 4000
  // samples.
  return std::vector<float>(static_cast<std::size_t>(std::max(1.0, seconds * rate)), 0.0f);
}

// Adds a tone with a quick attack and an exponential decay, starting at `start` seconds;
// the pitch glides from `fromHz` to `toHz`. Overtones give it a bell or pluck colour.
void AddTone(std::vector<float>& out, int rate, double start, double length, double fromHz,
             double toHz, double level, double decay,
             std::initializer_list<double> overtones = {}) {
  const std::size_t first = static_cast<std::size_t>(start * rate);
  const std::size_t count = static_cast<std::size_t>(length * rate);
  double phase = 0;
  // A tone that runs past the end of the clip is cut there; the buffer never grows.
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double progress = t / length;
    const double hz = fromHz + (toHz - fromHz) * progress;
    // The phase is summed step by step because the pitch changes. Taking sin(hz * t) with the
    // gliding hz would sweep about twice as far as asked.
    phase += kTwoPi * hz / rate;
    const double attack = std::min(1.0, t / 0.004);
    // The 4 ms attack starts the tone at zero and the last factor brings it back to zero at
    // `length`, so neither end jumps and clicks, whatever the decay.
    const double envelope = attack * std::exp(-decay * t) * (1.0 - progress);
    double sample = std::sin(phase);
    double weight = 0.5;
    for (const double overtone : overtones) {
      // Overtones multiply the running phase, so they follow the glide. Their weights halve in
      // list order: 0.5, 0.25, 0.125.
      sample += weight * std::sin(phase * overtone);
      weight *= 0.5;
    }
    out[first + i] += static_cast<float>(level * envelope * sample);
  }
}

// Adds filtered noise: `brightness` near 1 hisses, near 0 rumbles.
void AddNoise(std::vector<float>& out, int rate, double start, double length, double level,
              double decay, double brightness, std::uint32_t seed) {
  Noise noise(seed);
  const std::size_t first = static_cast<std::size_t>(start * rate);
  const std::size_t count = static_cast<std::size_t>(length * rate);
  double low = 0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double white = noise.Next();
    // A one-pole low-pass: `low` moves part of the way to each new value. Brightness 0.85 moves it
    // by about 0.67 of the gap, 0.45 by about 0.20, which dulls the sound.
    low += (white - low) * (0.02 + 0.9 * brightness * brightness);
    const double attack = std::min(1.0, t / 0.002);
    const double envelope = attack * std::exp(-decay * t) * (1.0 - t / length);
    out[first + i] += static_cast<float>(level * envelope * low);
  }
}

// Scales the clip so its loudest sample sits at `peak`.
void Normalise(std::vector<float>& out, float peak) {
  float loudest = 0;
  for (const float s : out)
    loudest = std::max(loudest, std::fabs(s));
  // A silent or empty clip is left alone, which also avoids dividing by zero.
  if (loudest <= 0)
    return;
  for (float& s : out)
    s *= peak / loudest;
}

// Twelve semitones double the pitch: 3 gives about 523 Hz and -9 about 262 Hz, an octave lower.
double Note(int semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::vector<float> ThrowingCard(int rate) {
  auto out = Silence(0.12, rate);
  AddNoise(out, rate, 0, 0.12, 1.0, 38, 0.85, 11);
  AddTone(out, rate, 0, 0.05, 900, 500, 0.25, 60);
  return out;
}

std::vector<float> CardLanded(int rate) {
  auto out = Silence(0.2, rate);
  AddTone(out, rate, 0, 0.2, 180, 90, 0.9, 22);
  AddNoise(out, rate, 0, 0.08, 0.6, 45, 0.45, 23);
  return out;
}

std::vector<float> Pop(int rate) {
  auto out = Silence(0.09, rate);
  AddTone(out, rate, 0, 0.09, 420, 1100, 1.0, 30);
  return out;
}

std::vector<float> SpadesBroken(int rate) {
  auto out = Silence(0.9, rate);
  // A falling minor chord.
  for (const int semitone : {-21, -18, -14, -9})
    AddTone(out, rate, 0, 0.9, Note(semitone), Note(semitone - 2), 0.5, 3.5, {2, 3});
  return out;
}

std::vector<float> QuickSmash(int rate) {
  auto out = Silence(0.5, rate);
  AddNoise(out, rate, 0, 0.5, 1.0, 9, 0.7, 37);
  AddTone(out, rate, 0, 0.25, 120, 60, 0.6, 14);
  return out;
}

std::vector<float> RoundEndTitle(int rate) {
  auto out = Silence(0.8, rate);
  const std::array<int, 3> notes{3, 7, 10};  // C, E, G an octave up
  // Notes start 0.09 s apart but last 0.6 s, so they ring together; the last ends at 0.78 s,
  // inside the 0.8 s clip.
  for (std::size_t i = 0; i < notes.size(); ++i)
    AddTone(out, rate, 0.09 * static_cast<double>(i), 0.6, Note(notes[i]), Note(notes[i]), 0.6, 5,
            {2.0, 3.0});
  return out;
}

std::vector<float> WinGame(int rate) {
  auto out = Silence(1.6, rate);
  const std::array<std::pair<int, double>, 4> notes{{{-9, 0}, {-5, 0.14}, {-2, 0.28}, {3, 0.42}}};
  for (const auto& [semitone, start] : notes) {
    // The top note is held longer to close the phrase. It ends at 0.42 + 1.15 = 1.57 s, just
    // inside the clip.
    const double length = semitone == 3 ? 1.15 : 0.5;
    AddTone(out, rate, start, length, Note(semitone), Note(semitone), 0.55, 2.2, {2, 3, 4});
  }
  return out;
}

std::vector<float> Applause(int rate) {
  auto out = Silence(2.4, rate);
  Noise when(97);
  // Many single claps spread over the clip, thinning out towards its end.
  for (int i = 0; i < 160; ++i) {
    // The product of two random magnitudes is small more often than large, so claps crowd towards
    // the start. The latest begins before 2.1 s and still fits.
    const double start = std::fabs(when.Next()) * std::fabs(when.Next()) * 2.1;
    const double level = 0.35 + 0.3 * std::fabs(when.Next());
    // Each clap has its own seed; a shared one would repeat the same burst 160 times.
    AddNoise(out, rate, start, 0.05, level, 70, 0.75, 1000u + static_cast<std::uint32_t>(i));
  }
  return out;
}

std::vector<float> TaDa(int rate) {
  auto out = Silence(1.1, rate);
  for (const int semitone : {-2, 2, 5})
    AddTone(out, rate, 0, 0.16, Note(semitone), Note(semitone), 0.45, 8, {2, 3});
  for (const int semitone : {3, 7, 10, 15})
    AddTone(out, rate, 0.18, 0.9, Note(semitone), Note(semitone), 0.45, 2.8, {2, 3});
  return out;
}

std::vector<float> Click(int rate) {
  auto out = Silence(0.03, rate);
  AddTone(out, rate, 0, 0.03, 1500, 1200, 0.6, 160);
  AddNoise(out, rate, 0, 0.015, 0.3, 200, 0.9, 5);
  return out;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// On an unknown name `clip` keeps the value the caller gave it.
bool ClipForName(std::string_view name, Clip& clip) {
  if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  // A dot in first place is not taken for an extension, so the name never becomes empty here.
  // "a/popSound.wav" is cut to "popSound" and later lowered to "popsound".
  if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
    name = name.substr(0, dot);
  static const std::array<std::pair<const char*, Clip>, 9> kNames{{
      {"throwingcard", Clip::kThrowingCard},
      {"cardlanded", Clip::kCardLanded},
      {"popsound", Clip::kPop},
      {"spadesbroken", Clip::kSpadesBroken},
      {"quicksmash", Clip::kQuickSmash},
      {"roundendtitle", Clip::kRoundEndTitle},
      {"wingame", Clip::kWinGame},
      {"applause", Clip::kApplause},
      {"tadasound", Clip::kTaDa},
  }};
  const std::string key = Lower(name);
  for (const auto& [known, value] : kNames) {
    if (key == known) {
      clip = value;
      return true;
    }
  }
  return false;
}

std::vector<float> SynthesiseClip(Clip clip, int sampleRate) {
  // A rate below 8000 is raised, and the clip's sample count then follows the raised rate.
  const int rate = std::max(8000, sampleRate);
  std::vector<float> out;
  switch (clip) {
    case Clip::kThrowingCard:
      out = ThrowingCard(rate);
      break;
    case Clip::kCardLanded:
      out = CardLanded(rate);
      break;
    case Clip::kPop:
      out = Pop(rate);
      break;
    case Clip::kSpadesBroken:
      out = SpadesBroken(rate);
      break;
    case Clip::kQuickSmash:
      out = QuickSmash(rate);
      break;
    case Clip::kRoundEndTitle:
      out = RoundEndTitle(rate);
      break;
    case Clip::kWinGame:
      out = WinGame(rate);
      break;
    case Clip::kApplause:
      out = Applause(rate);
      break;
    case Clip::kTaDa:
      out = TaDa(rate);
      break;
    case Clip::kClick:
      out = Click(rate);
      break;
  }
  // Every clip at the same peak; the game's volumes (0.05 for a pop, 1 for applause) set
  // how loud each one plays.
  Normalise(out, clip == Clip::kClick ? 0.35f : 0.9f);
  return out;
}

}  // namespace desktop
