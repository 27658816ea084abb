// Cinematic state: begin, end, and the end that every scene load brings.
#include "platform/ui/CinematicView.h"

namespace sniper {

void CinematicView::begin(ObjRef overlay) {
  if (!playing_) ++started_;
  playing_ = true;
  overlay_ = overlay;
}

void CinematicView::end() {
  playing_ = false;
  overlay_ = {};
}

}  // namespace sniper
