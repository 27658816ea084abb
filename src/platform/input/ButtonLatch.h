// One button's state between the side that feeds it (fingers, the mouse,
// keys, a bot) and the frame's input sample. Each source holds the button
// by its own id; the button is down while any source holds it. Every change
// of the down state is queued and each sample shows the next one, so a
// press and release between two frames is still one frame held (went down,
// then went up on the next frame) and two quick taps are two taps, in order.
// Owned by the input service that names the button.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace sniper {

class ButtonLatch {
 public:
  // Changes queued beyond this many are dropped in pairs (a stalled frame
  // under a drummer's fingers): the button still ends in its true state.
  static constexpr std::size_t kMaxQueued = 16;

  // A source that already holds the button, or one that does not hold it,
  // changes nothing.
  void press(int source);
  void release(int source);
  void set(int source, bool down) { down ? press(source) : release(source); }
  void releaseAll();
  bool heldBy(int source) const;
  bool rawDown() const { return !holders_.empty(); }

  // Frame step 3: show the next queued change, or none.
  void sample();
  bool held() const { return held_; }
  bool wentDown() const { return down_; }
  bool wentUp() const { return up_; }

 private:
  void queue(bool down);

  std::vector<int> holders_;
  std::deque<bool> changes_;  // true: went down, false: went up
  bool held_ = false;
  bool down_ = false;
  bool up_ = false;
};

}  // namespace sniper
