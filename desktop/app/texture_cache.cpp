#include "desktop/app/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace desktop {
namespace {

// Unused this many frames (about five seconds at 60 fps), a texture is released.
constexpr std::uint64_t kIdleFrames = 300;
constexpr std::uint64_t kSweepEveryFrames = 30;
// The share of the paint budget for sizes a fair stand-in covers meanwhile.
constexpr double kWaitingShare = 0.25;

// Counts four bytes a pixel whatever the texture's format, so 256 x 128 counts as 131072. A failed
// query counts as 0.
std::uint64_t TextureBytes(SDL_Texture* texture) {
  int w = 0;
  int h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0)
    return 0;
  return static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4;
}

// How far a held size is from the one asked for; a smaller one counts double, since
// scaling up blurs where scaling down does not.
double Distance(TextureCache::SizeKey held, TextureCache::SizeKey wanted) {
  const auto axis = [](int have, int want) {
    // The logarithm makes twice and half the size equally far before the weighting: 200 held for
    // 100 scores about 0.69, 50 held for 100 about 1.39. Raising both to 1 keeps zero sizes out of
    // the division and the log.
    const double ratio = std::log(std::max(1, have) / static_cast<double>(std::max(1, want)));
    return ratio < 0 ? -2 * ratio : ratio;
  };
  return axis(held.first, wanted.first) + axis(held.second, wanted.second);
}

bool TooSmall(TextureCache::SizeKey held, TextureCache::SizeKey wanted) {
  // One short axis is enough. Exactly half still passes: 50 held for 100 is not too small.
  return held.first * 2 < wanted.first || held.second * 2 < wanted.second;
}

}  // namespace

TextureCache::~TextureCache() {
  Clear();
}

// Resetting the entry makes a second release harmless. The map node stays, and callers erase it.
void TextureCache::Release(Entry& entry) {
  if (entry.texture != nullptr)
    SDL_DestroyTexture(entry.texture);
  bytes_ -= entry.bytes;
  entry = Entry{};
}

void TextureCache::Clear() {
  for (auto& [identity, sizes] : entries_) {
    for (auto& [size, entry] : sizes)
      Release(entry);
  }
  entries_.clear();
}

std::size_t TextureCache::Count() const {
  std::size_t count = 0;
  for (const auto& [identity, sizes] : entries_) {
    for (const auto& [size, entry] : sizes)
      count += entry.texture != nullptr ? 1 : 0;
  }
  return count;
}

void TextureCache::BeginFrame() {
  ++frame_;
  spentMs_ = 0;
  deferred_ = 0;
}

void TextureCache::EndFrame() {
  if (bytes_ > byteBudget_)
    EvictOverBudget();
  if (frame_ % kSweepEveryFrames != 0)
    return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Sizes& sizes = it->second;
    for (auto s = sizes.begin(); s != sizes.end();) {
      // Anything used this frame has idle 0. With sweeps every 30 frames, a texture last drawn in
      // frame 100 survives the sweep at 390 and goes at 420.
      const std::uint64_t idle = frame_ - s->second.lastUsed;
      // A size only asked for in passing (a zoom's step) is forgotten once the asking stops.
      if ((idle > kIdleFrames && !s->second.ahead) || (!s->second.painted && idle > 0)) {
        Release(s->second);
        s = sizes.erase(s);
      } else {
        ++s;
      }
    }
    it = sizes.empty() ? entries_.erase(it) : std::next(it);
  }
}

void TextureCache::EvictOverBudget() {
  // Identities are copied, because erasing map nodes below would leave references to their keys
  // dangling. Textures painted ahead are listed too, and what this frame used is left out even if
  // the cache stays over budget.
  std::vector<std::tuple<std::uint64_t, std::string, SizeKey>> drawn;
  for (const auto& [identity, sizes] : entries_) {
    for (const auto& [size, entry] : sizes) {
      if (entry.texture != nullptr && entry.lastUsed < frame_)
        drawn.emplace_back(entry.lastUsed, identity, size);
    }
  }
  std::sort(drawn.begin(), drawn.end());
  for (const auto& [lastUsed, identity, size] : drawn) {
    if (bytes_ <= byteBudget_)
      break;
    auto it = entries_.find(identity);
    Release(it->second[size]);
    it->second.erase(size);
    if (it->second.empty())
      entries_.erase(it);
  }
}

// The entry must hold no texture, since its pointer is overwritten without being destroyed. A null
// result still sets `painted`, so a failure is not retried until the entry is dropped.
TextureCache::Hit TextureCache::Paint(Entry& entry, const Painter& paint) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const Painted made = paint ? paint() : Painted{};
  spentMs_ += static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
              static_cast<double>(SDL_GetPerformanceFrequency());
  entry.texture = made.texture;
  entry.opaque = made.opaque;
  entry.painted = true;
  entry.bytes = made.texture != nullptr ? TextureBytes(made.texture) : 0;
  bytes_ += entry.bytes;
  peakBytes_ = std::max(peakBytes_, bytes_);
  ++painted_;
  return {entry.texture, entry.opaque, true};
}

TextureCache::Entry& TextureCache::Ask(Sizes& sizes, SizeKey size) {
  const auto [at, inserted] = sizes.try_emplace(size);
  Entry& entry = at->second;
  // A gap in the asking starts the count again.
  if (!entry.painted && (inserted || entry.lastUsed + 1 < frame_))
    entry.firstAsked = frame_;
  entry.lastUsed = frame_;
  if (entry.painted)
    entry.ahead = false;
  return entry;
}

TextureCache::Hit TextureCache::Get(const std::string& identity, SizeKey size, const Painter& paint,
                                    bool standIns) {
  Sizes& sizes = entries_[identity];
  Entry& entry = Ask(sizes, size);
  if (entry.painted)
    return {entry.texture, entry.opaque, true};
  if (!standIns || budgetMs_ <= 0)
    return Paint(entry, paint);

  Entry* standIn = nullptr;
  SizeKey standInSize{};
  double best = 0;
  for (auto& [held, other] : sizes) {
    if (other.texture == nullptr)
      continue;
    const double distance = Distance(held, size);
    if (standIn == nullptr || distance < best) {
      standIn = &other;
      standInSize = held;
      best = distance;
    }
  }
  if (standIn == nullptr) {
    if (strict_ && spentMs_ >= budgetMs_) {
      ++deferred_;
      return {};
    }
    return Paint(entry, paint);
  }
  const bool held = frame_ - entry.firstAsked + 1 >= kHoldFrames;
  // A stand-in that looks right can wait: such paints take a small share of the budget,
  // so the sizes a zoom settles on are painted over a few frames, not all in one.
  const bool blurred = TooSmall(standInSize, size);
  if ((blurred && spentMs_ < budgetMs_) || (held && spentMs_ < budgetMs_ * kWaitingShare))
    return Paint(entry, paint);
  standIn->lastUsed = frame_;
  return {standIn->texture, standIn->opaque, false, standInSize};
}

TextureCache::Hit TextureCache::Get(const std::string& identity, SizeKey size, SizeKey resting,
                                    const std::function<Painted(SizeKey)>& paintAt) {
  if (budgetMs_ > 0 && resting != size && !TooSmall(resting, size)) {
    Sizes& sizes = entries_[identity];
    const bool anyHeld = std::any_of(sizes.begin(), sizes.end(), [](const auto& held) {
      return held.second.texture != nullptr;
    });
    if (!anyHeld) {
      Entry& rest = sizes[resting];
      if (!rest.painted && !(strict_ && spentMs_ >= budgetMs_)) {
        rest.lastUsed = frame_;
        Paint(rest, [&] { return paintAt(resting); });
      }
    }
  }
  return Get(identity, size, [&] { return paintAt(size); });
}

TextureCache::Hit TextureCache::GetHeld(const std::string& identity, SizeKey size,
                                        const Painter& paint) {
  Entry& entry = Ask(entries_[identity], size);
  if (entry.painted)
    return {entry.texture, entry.opaque, true};
  const bool held = frame_ - entry.firstAsked + 1 >= kHoldFrames;
  if (budgetMs_ <= 0 || (held && spentMs_ < budgetMs_ * kWaitingShare))
    return Paint(entry, paint);
  return {};
}

TextureCache::Hit TextureCache::Find(const std::string& identity, SizeKey size) {
  // Looked up with find, since operator[] would leave an empty entry behind on a miss.
  const auto it = entries_.find(identity);
  if (it == entries_.end())
    return {};
  const auto at = it->second.find(size);
  if (at == it->second.end() || at->second.texture == nullptr)
    return {};
  at->second.lastUsed = frame_;
  at->second.ahead = false;
  return {at->second.texture, at->second.opaque, true};
}

void TextureCache::Adopt(const std::string& identity, SizeKey size, const Painter& paint) {
  Entry& entry = entries_[identity][size];
  if (entry.painted)
    return;
  entry.lastUsed = frame_;
  // Taking it in is not this frame's painting: it leaves the frame's budget alone.
  const double spent = spentMs_;
  Paint(entry, paint);
  spentMs_ = spent;
  // A failed paint is not marked as ahead, so it ages out like other entries.
  entry.ahead = entry.texture != nullptr;
}

}  // namespace desktop
