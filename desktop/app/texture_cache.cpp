#include "desktop/app/texture_cache.h"

#include <cstdlib>

namespace desktop {
namespace {

// Unused this many frames (about five seconds at 60 fps), a texture is released.
constexpr std::uint64_t kIdleFrames = 300;
// Beyond this many bytes, textures unused for a second go too.
constexpr std::uint64_t kSoftByteLimit = 256ull * 1024 * 1024;
constexpr std::uint64_t kBusyIdleFrames = 60;
constexpr std::uint64_t kSweepEveryFrames = 30;

std::uint64_t TextureBytes(SDL_Texture* texture) {
  int w = 0;
  int h = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0)
    return 0;
  return static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) * 4;
}

}  // namespace

TextureCache::~TextureCache() {
  Clear();
}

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
  for (const auto& [identity, sizes] : entries_)
    count += sizes.size();
  return count;
}

void TextureCache::BeginFrame() {
  ++frame_;
  spentMs_ = 0;
}

void TextureCache::EndFrame() {
  if (frame_ % kSweepEveryFrames != 0)
    return;
  const std::uint64_t idle = bytes_ > kSoftByteLimit ? kBusyIdleFrames : kIdleFrames;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Sizes& sizes = it->second;
    for (auto s = sizes.begin(); s != sizes.end();) {
      if (frame_ - s->second.lastUsed > idle) {
        Release(s->second);
        s = sizes.erase(s);
      } else {
        ++s;
      }
    }
    it = sizes.empty() ? entries_.erase(it) : std::next(it);
  }
}

SDL_Texture* TextureCache::Get(const std::string& identity, SizeKey size, const Painter& paint) {
  Sizes& sizes = entries_[identity];
  if (auto found = sizes.find(size); found != sizes.end()) {
    found->second.lastUsed = frame_;
    return found->second.texture;
  }
  if (budgetMs_ > 0 && spentMs_ >= budgetMs_ && !sizes.empty()) {
    // Over budget this frame: the nearest size held stands in until a later frame.
    Entry* nearest = nullptr;
    long best = 0;
    for (auto& [held, entry] : sizes) {
      const long distance = std::labs(static_cast<long>(held.first) - size.first) +
                            std::labs(static_cast<long>(held.second) - size.second);
      if (entry.texture != nullptr && (nearest == nullptr || distance < best)) {
        nearest = &entry;
        best = distance;
      }
    }
    if (nearest != nullptr) {
      nearest->lastUsed = frame_;
      return nearest->texture;
    }
  }
  const Uint64 start = SDL_GetPerformanceCounter();
  Entry entry;
  entry.texture = paint ? paint() : nullptr;
  entry.bytes = entry.texture != nullptr ? TextureBytes(entry.texture) : 0;
  entry.lastUsed = frame_;
  spentMs_ += static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
              static_cast<double>(SDL_GetPerformanceFrequency());
  bytes_ += entry.bytes;
  ++painted_;
  // A failed paint is remembered too (as null), so it is not retried every frame.
  sizes[size] = entry;
  return entry.texture;
}

}  // namespace desktop
