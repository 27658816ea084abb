// Checks a window screenshot against the layout the window reported beside
// it (PNG.ui): every scope frame is black outside its circle wherever
// nothing is drawn over it, no two reachable buttons overlap, and every
// reachable button lies on the screen. Prints one line per fault.
// --left NAME / --right NAME: that button's centre lies in the screen's
// left / right half (a left-handed layout).
// Usage: check_screenshot PNG [--left NAME]... [--right NAME]...   (reads PNG.ui)
// Exit 0 clean, 1 faults, 2 unreadable.
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
struct Named {
  std::string name;
  Rect r;
};
struct Scope {
  Rect r;
  float cx = 0, cy = 0, radius = 0;
};

float overlap(const Rect& a, const Rect& b) {
  float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0.f;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<std::string, bool>> sides;  // name, must be on the left
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    if (opt != "--left" && opt != "--right") break;
    sides.emplace_back(argv[i + 1], opt == "--left");
  }
  if (argc < 2 || static_cast<int>(sides.size()) * 2 + 2 != argc) {
    std::cerr << "usage: check_screenshot PNG [--left NAME]... [--right NAME]...\n";
    return 2;
  }
  const std::string png = argv[1];
  std::ifstream ui(png + ".ui");
  if (!ui) {
    std::cerr << png << ".ui: cannot read the layout report\n";
    return 2;
  }
  int sw = 0, sh = 0;
  std::vector<Named> buttons;
  std::vector<Scope> scopes;
  std::vector<Rect> covers;
  for (std::string line; std::getline(ui, line);) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "screen") in >> sw >> sh;
    if (kind == "button") {
      Named b;
      in >> b.name >> b.r.x >> b.r.y >> b.r.w >> b.r.h;
      buttons.push_back(b);
    }
    if (kind == "scope") {
      Scope s;
      in >> s.r.x >> s.r.y >> s.r.w >> s.r.h >> s.cx >> s.cy >> s.radius;
      scopes.push_back(s);
    }
    if (kind == "cover") {
      Rect r;
      in >> r.x >> r.y >> r.w >> r.h;
      covers.push_back(r);
    }
  }
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
  if (!pixels || w != sw || h != sh) {
    std::cerr << png << ": unreadable, or not the " << sw << "x" << sh << " the layout reports\n";
    if (pixels) stbi_image_free(pixels);
    return 2;
  }
  int faults = 0;
  for (const Scope& s : scopes) {
    // A sliver at the rim is the circle's soft edge.
    const float clear = s.radius + 3.f;
    long bad = 0;
    int firstX = -1, firstY = -1;
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        const float x = px + 0.5f, y = (h - 1 - py) + 0.5f;  // PNG rows run top down
        if (!s.r.contains(x, y) || std::hypot(x - s.cx, y - s.cy) <= clear) continue;
        if (std::any_of(covers.begin(), covers.end(), [&](const Rect& c) { return c.contains(x, y); })) continue;
        const unsigned char* p = pixels + (static_cast<long>(py) * w + px) * 3;
        if (p[0] > 8 || p[1] > 8 || p[2] > 8) {
          if (bad++ == 0) firstX = px, firstY = py;
        }
      }
    if (bad > 0) {
      std::cout << png << ": " << bad << " pixels of the scope frame outside its circle are not black (first at "
                << firstX << "," << firstY << " from the top left)\n";
      ++faults;
    }
  }
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Rect& r = buttons[i].r;
    if (r.x < -0.5f || r.y < -0.5f || r.x + r.w > sw + 0.5f || r.y + r.h > sh + 0.5f) {
      std::cout << png << ": button " << buttons[i].name << " reaches off the screen\n";
      ++faults;
    }
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      if (overlap(r, buttons[j].r) > 1.f) {
        std::cout << png << ": buttons " << buttons[i].name << " and " << buttons[j].name << " overlap\n";
        ++faults;
      }
  }
  for (const auto& [name, left] : sides) {
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](const Named& b) { return b.name == name; });
    if (it == buttons.end()) {
      std::cout << png << ": no button " << name << " on the screen\n";
      ++faults;
    } else if ((it->r.x + it->r.w * 0.5f < sw * 0.5f) != left) {
      std::cout << png << ": " << name << " is not on the " << (left ? "left" : "right") << "\n";
      ++faults;
    }
  }
  stbi_image_free(pixels);
  if (faults == 0)
    std::cout << png << ": " << scopes.size() << " scope frame(s) black outside the circle, " << buttons.size()
              << " buttons apart\n";
  return faults == 0 ? 0 : 1;
}
