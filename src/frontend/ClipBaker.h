// Sound clips made ahead on a worker thread, in the order asked, so the
// first play of a clip (the menu music on the first frame, the final
// shot's report in a mission) does not wait for its samples to be
// synthesized. The browser build runs without threads: there a clip is
// made when it is first taken, as it would be without the baker. Owned by
// the window's sound output; take() from one thread only.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <thread>
#include <vector>

#include "frontend/ClipSynth.h"

namespace sniper {

class ClipBaker {
 public:
  // Starts making 16-bit samples of `kinds`, first to last.
  explicit ClipBaker(std::vector<clipsynth::ClipKind> kinds);
  ~ClipBaker();
  ClipBaker(const ClipBaker&) = delete;
  ClipBaker& operator=(const ClipBaker&) = delete;

  // The samples of one kind: those made ahead (waiting for them if they
  // are still being made), or made now for a kind not asked for or
  // already taken.
  std::vector<std::int16_t> take(clipsynth::ClipKind kind);

  // Samples in -1..1 as 16-bit values.
  static std::vector<std::int16_t> pcm(clipsynth::ClipKind kind);

 private:
  std::vector<clipsynth::ClipKind> kinds_;
  std::vector<std::promise<std::vector<std::int16_t>>> promises_;
  std::vector<std::future<std::vector<std::int16_t>>> made_;
  std::atomic<bool> stop_{false};
  std::thread worker_;
};

}  // namespace sniper
