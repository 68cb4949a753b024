# Libraries from Debian's packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# The C++ build of Lua: a script error unwinds C++ frames properly.
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1-c++)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis vorbisfile)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
pkg_check_modules(THEORADEC REQUIRED IMPORTED_TARGET theoradec)
pkg_check_modules(THEORAENC REQUIRED IMPORTED_TARGET theoraenc)
pkg_check_modules(SPEEX REQUIRED IMPORTED_TARGET speex)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)

# stb ships headers only for our purposes: its image writer, whose one implementing
# translation unit lives in src/platform. Pictures are read through libpng, libjpeg-turbo and
# our own readers.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(kavra_stb INTERFACE)
target_include_directories(kavra_stb SYSTEM INTERFACE "${STB_INCLUDE_DIR}")

find_package(GTest REQUIRED)
find_package(benchmark QUIET)
