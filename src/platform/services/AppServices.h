// Application and device services: quit, open a web or store address,
// vibrate, and seeded random numbers.
// Owned by the Engine. Addresses are accepted only with an http, https or
// app-store scheme and come from the settings file, never from player input.
// The vibrator is a stand-in: this machine has none, so each call is counted
// and logged; it can be told to fail for tests.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace sniper {

class Log;

class Random {
 public:
  explicit Random(std::uint64_t seed) : gen_(seed) {}
  void reseed(std::uint64_t seed) { gen_.seed(seed); }
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  float value01() { return range(0.f, 1.f); }

 private:
  std::mt19937_64 gen_;
};

class AppServices {
 public:
  AppServices(Log& log, bool headless) : log_(log), headless_(headless) {}

  void quit();
  bool quitRequested() const { return quitRequested_; }

  // Opens an address with an accepted scheme; false (and an error line) for
  // anything else. Headless it is only recorded.
  bool openUrl(std::string_view url);
  static bool isAcceptedUrl(std::string_view url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

  // Vibrator stand-in.
  void vibrate();
  int vibrations() const { return vibrations_; }
  void setVibratorFails(bool fails) { vibratorFails_ = fails; }

 private:
  Log& log_;
  bool headless_;
  bool quitRequested_ = false;
  bool vibratorFails_ = false;
  int vibrations_ = 0;
  std::vector<std::string> openedUrls_;
};

}  // namespace sniper
