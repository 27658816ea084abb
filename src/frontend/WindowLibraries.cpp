// Loading the window's shared libraries and filling in their entry points.
#include "frontend/WindowLibraries.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include <mutex>
#include <type_traits>
#endif

namespace sniper {

#ifdef __EMSCRIPTEN__

// The browser build links its GLFW, WebGL and OpenAL in.
bool loadWindowLibraries(std::string*) { return true; }
bool loadSoundLibrary(std::string*) { return true; }

#else

#define SNIPER_DEFINE_ENTRY_POINT(name) decltype(&::name) name = nullptr;
SNIPER_GL_FUNCTIONS(SNIPER_DEFINE_ENTRY_POINT)
SNIPER_GLFW_FUNCTIONS(SNIPER_DEFINE_ENTRY_POINT)
SNIPER_AL_FUNCTIONS(SNIPER_DEFINE_ENTRY_POINT)

namespace {

std::mutex loading;

// Opens `file` (a library's versioned name, as the linker would have
// recorded it) and resolves every entry point `fill` names. The library
// stays loaded for the life of the process.
template <class Fill>
bool load(const char* file, bool& loaded, std::string* error, Fill fill) {
  std::lock_guard<std::mutex> lock(loading);
  if (loaded) return true;
  void* lib = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    if (error) *error = std::string("cannot load ") + file + " (" + (why ? why : "not found") + ")";
    return false;
  }
  const char* missing = nullptr;
  fill([&](const char* name, auto& slot) {
    slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(lib, name));
    if (!slot && !missing) missing = name;
  });
  if (missing) {
    if (error) *error = std::string(file) + " has no " + missing;
    return false;
  }
  loaded = true;
  return true;
}

#define SNIPER_RESOLVE_ENTRY_POINT(name) resolve(#name, name);

}  // namespace

bool loadWindowLibraries(std::string* error) {
  static bool glfw = false, gles = false;
  return load("libglfw.so.3", glfw, error, [](auto resolve) { SNIPER_GLFW_FUNCTIONS(SNIPER_RESOLVE_ENTRY_POINT) }) &&
         load("libGLESv2.so.2", gles, error, [](auto resolve) { SNIPER_GL_FUNCTIONS(SNIPER_RESOLVE_ENTRY_POINT) });
}

bool loadSoundLibrary(std::string* error) {
  static bool al = false;
  return load("libopenal.so.1", al, error, [](auto resolve) { SNIPER_AL_FUNCTIONS(SNIPER_RESOLVE_ENTRY_POINT) });
}

#endif

}  // namespace sniper
