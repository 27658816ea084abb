// The worker that synthesizes clips ahead of their first play.
#include "frontend/ClipBaker.h"

#include <algorithm>
#include <cmath>

namespace sniper {

std::vector<std::int16_t> ClipBaker::pcm(clipsynth::ClipKind kind) {
  std::vector<float> samples = clipsynth::synthesize(kind);
  std::vector<std::int16_t> out(samples.size());
  // synthesize() clamps to -1..1, so the product fits 16 bits: -1 becomes -32767, 0.5 becomes
  // 16384.
  std::transform(samples.begin(), samples.end(), out.begin(),
                 [](float s) { return static_cast<std::int16_t>(std::lround(s * 32767.f)); });
  return out;
}

ClipBaker::ClipBaker(std::vector<clipsynth::ClipKind> kinds) : kinds_(std::move(kinds)) {
#ifndef __EMSCRIPTEN__
  // Sized before the worker starts and not resized afterwards, so its indexing stays valid.
  promises_.resize(kinds_.size());
  for (auto& p : promises_) made_.push_back(p.get_future());
  worker_ = std::thread([this] {
    for (std::size_t i = 0; i < kinds_.size() && !stop_; ++i) {
      try {
        promises_[i].set_value(pcm(kinds_[i]));
      } catch (...) {
        // Kept for take(), whose get() rethrows it.
        promises_[i].set_exception(std::current_exception());
      }
    }
  });
#endif
}

ClipBaker::~ClipBaker() {
  // The worker reads the flag only between clips, so the join waits out the one in progress.
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

std::vector<std::int16_t> ClipBaker::take(clipsynth::ClipKind kind) {
  // get() leaves its future invalid, so a second take of a kind listed once falls through to
  // pcm().
  for (std::size_t i = 0; i < made_.size(); ++i)
    if (kinds_[i] == kind && made_[i].valid()) return made_[i].get();
  return pcm(kind);
}

}  // namespace sniper
