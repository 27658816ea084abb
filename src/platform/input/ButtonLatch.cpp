// Button holders, queued changes and the per-frame edges.
#include "platform/input/ButtonLatch.h"

#include <algorithm>

namespace sniper {

bool ButtonLatch::heldBy(int source) const {
  return std::find(holders_.begin(), holders_.end(), source) != holders_.end();
}

void ButtonLatch::queue(bool down) {
  changes_.push_back(down);
  // The oldest press and release go first; the last change, which says where
  // the button stands now, always stays.
  while (changes_.size() > kMaxQueued) changes_.erase(changes_.begin(), changes_.begin() + 2);
}

void ButtonLatch::press(int source) {
  if (heldBy(source)) return;
  holders_.push_back(source);
  if (holders_.size() == 1) queue(true);
}

void ButtonLatch::release(int source) {
  auto it = std::find(holders_.begin(), holders_.end(), source);
  if (it == holders_.end()) return;
  holders_.erase(it);
  if (holders_.empty()) queue(false);
}

void ButtonLatch::releaseAll() {
  if (holders_.empty()) return;
  holders_.clear();
  queue(false);
}

void ButtonLatch::sample() {
  down_ = up_ = false;
  if (changes_.empty()) return;
  bool next = changes_.front();
  changes_.pop_front();
  down_ = next;
  up_ = !next;
  held_ = next;
}

}  // namespace sniper
