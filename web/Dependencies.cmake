# The browser build's libraries, under the names the native build finds them
# by: Bullet and SQLite compiled for WebAssembly by scripts/web.sh into
# SNIPER_WEB_DEPS, the header-only glm, nlohmann-json and stb from the
# machine's Debian packages (linked into SNIPER_WEB_DEPS/include so no other
# host header is seen), and emscripten's own GLFW, WebGL 2 and OpenAL.
if(NOT SNIPER_WEB_DEPS)
  message(FATAL_ERROR "the browser build needs -DSNIPER_WEB_DEPS=DIR (scripts/web.sh sets it)")
endif()
set(inc ${SNIPER_WEB_DEPS}/include)
set(lib ${SNIPER_WEB_DEPS}/lib)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE ${inc}/bullet)
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${lib}/libBulletDynamics.a ${lib}/libBulletCollision.a ${lib}/libLinearMath.a)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE ${inc})
target_link_libraries(SQLite::SQLite3 INTERFACE ${lib}/libsqlite3.a)

foreach(target glm::glm nlohmann_json::nlohmann_json Threads::Threads)
  add_library(${target} INTERFACE IMPORTED)
endforeach()
target_include_directories(glm::glm SYSTEM INTERFACE ${inc})
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${inc})

# GLFW 3 over a WebGL 2 context, and OpenAL over Web Audio.
add_library(sniper_web_window INTERFACE)
target_include_directories(sniper_web_window SYSTEM INTERFACE ${inc}/stb)
target_link_options(sniper_web_window INTERFACE -sUSE_GLFW=3 -sMAX_WEBGL_VERSION=2
  -sMIN_WEBGL_VERSION=2 -sFULL_ES3=1 -lopenal)

# The game catches a few exceptions (a bad mission table, a failed save
# write); the browser's own WebAssembly exceptions keep that cheap.
add_compile_options(-fwasm-exceptions)
# Emscripten's libc++ has coroutines only as <experimental/coroutine>, which
# its compiler marks as going away; the game's one include of it is on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
