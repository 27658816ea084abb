// The window's shared libraries (GLFW, OpenGL ES, OpenAL), loaded when a
// window or the sound first needs them rather than linked in, so a headless
// run maps none of them (nor the X11 and sound-server libraries they pull
// in). Each library function the game calls has an entry point of the same
// name in namespace sniper, which the loaders fill in; a call from outside
// that namespace would reach the unlinked library and fails to link.
// The browser build links its libraries in: there the loaders have nothing
// to do and the calls are direct.
#pragma once

#include <string>

#define GLFW_INCLUDE_NONE
#include <AL/al.h>
#include <AL/alc.h>
#include <GLFW/glfw3.h>

#include "frontend/Gl.h"

#ifndef __EMSCRIPTEN__
// clang-format off
// The GLFW functions the game calls (a new one goes on this list).
#define SNIPER_GLFW_FUNCTIONS(X) \
  X(glfwInit) X(glfwTerminate) X(glfwGetError) X(glfwDefaultWindowHints) X(glfwWindowHint) \
  X(glfwCreateWindow) X(glfwDestroyWindow) X(glfwMakeContextCurrent) X(glfwSwapBuffers) \
  X(glfwSwapInterval) X(glfwPollEvents) X(glfwWindowShouldClose) X(glfwSetWindowShouldClose) \
  X(glfwGetPrimaryMonitor) X(glfwGetVideoMode) X(glfwGetFramebufferSize) X(glfwGetWindowSize) \
  X(glfwGetWindowAttrib) X(glfwSetWindowUserPointer) X(glfwGetWindowUserPointer) \
  X(glfwGetCursorPos) X(glfwSetInputMode) X(glfwRawMouseMotionSupported) \
  X(glfwSetKeyCallback) X(glfwSetCharCallback) X(glfwSetMouseButtonCallback) \
  X(glfwSetCursorPosCallback) X(glfwSetScrollCallback) X(glfwSetWindowFocusCallback)
// The OpenAL functions the game calls (a new one goes on this list).
#define SNIPER_AL_FUNCTIONS(X) \
  X(alcOpenDevice) X(alcCloseDevice) X(alcCreateContext) X(alcDestroyContext) \
  X(alcMakeContextCurrent) X(alcGetString) X(alGetError) X(alGenBuffers) X(alDeleteBuffers) \
  X(alBufferData) X(alGenSources) X(alDeleteSources) X(alSourcei) X(alSourcef) X(alSource3f) \
  X(alGetSourcei) X(alSourcePlay) X(alSourcePause) X(alSourceStop) X(alListenerf) \
  X(alListener3f) X(alListenerfv)
// clang-format on

namespace sniper {
SNIPER_GLFW_FUNCTIONS(SNIPER_DECLARE_ENTRY_POINT)
SNIPER_AL_FUNCTIONS(SNIPER_DECLARE_ENTRY_POINT)
}  // namespace sniper
#endif

namespace sniper {

// Loads GLFW and the GLES library and fills in their entry points; false
// and why when either is missing or lacks a function. Loads once (the
// first success stays); safe to call from any thread, so a worker can load
// them while the main thread does other work.
bool loadWindowLibraries(std::string* error = nullptr);

// The same for OpenAL.
bool loadSoundLibrary(std::string* error = nullptr);

}  // namespace sniper
