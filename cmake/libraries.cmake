find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# Makes the target Lib::NAME from pkg-config modules.
function(brisko_library name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(Lib::${name} ALIAS PkgConfig::${name})
endfunction()

brisko_library(fmt fmt)
brisko_library(icu icu-uc icu-i18n)
brisko_library(sdl sdl2)
brisko_library(gles glesv2 egl)
brisko_library(fonts freetype2 harfbuzz)
brisko_library(images libpng zlib libturbojpeg libexif)
brisko_library(curl libcurl)
brisko_library(crypto libcrypto)
brisko_library(archives libplist-2.0 libzip)
brisko_library(ffmpeg libavformat libavcodec libavutil libswscale libswresample)
brisko_library(v4l libv4l2)
brisko_library(mosquitto libmosquitto)
brisko_library(toml tomlplusplus)
brisko_library(dbus dbus-1)

# SDL asks for _REENTRANT, which changes nothing on glibc but would invalidate the shared precompiled header.
set_property(TARGET PkgConfig::sdl PROPERTY INTERFACE_COMPILE_OPTIONS "")
