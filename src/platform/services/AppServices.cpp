// Quit, open-address, vibrator stand-in and random numbers.
#include "platform/services/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include <cstdlib>
#include <thread>

#include "platform/services/Log.h"
#include "platform/services/UniformDraw.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace sniper {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return uniform::between(gen_, minInclusive, maxExclusive - 1);
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return uniform::between(gen_, minInclusive, maxInclusive);
}

void AppServices::quit() {
  quitRequested_ = true;
  log_.info("quit requested");
}

bool AppServices::isAcceptedUrl(std::string_view url) {
  constexpr std::string_view schemes[] = {"https://", "http://", "market://", "itms-apps://"};
  for (auto s : schemes) {
    if (url.size() > s.size() && url.substr(0, s.size()) == s) {
      for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
      return true;
    }
  }
  return false;
}

bool AppServices::openUrl(std::string_view url) {
  if (!isAcceptedUrl(url)) {
    log_.error("refusing to open '" + std::string(url) +
               "': only http, https and store addresses from the settings file are opened");
    return false;
  }
  openedUrls_.emplace_back(url);
  log_.info("open url " + std::string(url));
  if (headless_) return true;
#ifdef __EMSCRIPTEN__
  // In a browser the address opens in a new tab that cannot reach this one.
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, std::string(url).c_str());
  return true;
#else
  // Hand the address to the desktop as one argument; no shell is involved.
  std::string arg(url);
  char opener[] = "xdg-open";
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
    log_.error("cannot start xdg-open to show " + arg);
    return false;
  }
  // xdg-open may run for as long as the browser it starts; a thread of its
  // own waits for it, so it never lingers as a zombie and the frame loop
  // never waits on it.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
  }).detach();
  return true;
#endif
}

void AppServices::vibrate() {
  if (vibratorFails_) {
    log_.error("vibrator stand-in: vibration failed");
    return;
  }
  ++vibrations_;
  log_.info("vibrate");
}

}  // namespace sniper
