// Helpers of the fuzzers: one trial in a child process with a time limit
// (a crash or a hang is seen from outside and never stops the campaign), a
// seeded random source, and temporary folders.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

namespace sniper::fuzz {

// How a trial ended.
struct Outcome {
  enum Kind { Exited, Crashed, Hung } kind = Exited;
  int code = 0;  // exit code, or the signal
  double seconds = 0.0;
};

// Runs `trial` in a child; its return value is the exit code. The child is
// killed after `limitSeconds`. A sanitizer report ends the child with a code
// of its own (or an abort), which counts as a crash: trials return 0..9.
inline Outcome isolated(const std::function<int()>& trial, double limitSeconds) {
  const auto start = std::chrono::steady_clock::now();
  pid_t child = ::fork();
  if (child == 0) {
    ::alarm(static_cast<unsigned>(limitSeconds + 0.999));
    std::_Exit(trial());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Outcome out;
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (WIFSIGNALED(status)) {
    out.code = WTERMSIG(status);
    out.kind = out.code == SIGALRM ? Outcome::Hung : Outcome::Crashed;
  } else {
    out.code = WEXITSTATUS(status);
    out.kind = out.code <= 9 ? Outcome::Exited : Outcome::Crashed;
  }
  return out;
}

// A fresh folder under the temporary directory, removed by the destructor.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag) {
    path_ = std::filesystem::temp_directory_path() /
            ("sniper-fuzz-" + tag + "-" + std::to_string(::getpid()) + "-" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Our own mapping from the engine's raw output, so a seed gives the same
// trials with any standard library.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : gen_(seed) {}
  std::uint64_t raw() { return gen_(); }
  // 0 .. n-1 (n > 0).
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(gen_() % n); }
  double unit() { return static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0); }
  template <typename T, std::size_t N>
  const T& pick(const T (&options)[N]) {
    return options[below(N)];
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace sniper::fuzz
