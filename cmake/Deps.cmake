# Every outside library comes from Debian's packages (scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET
  libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
# SDL2 and FFmpeg are compiled against but not linked: the program opens
# them when it first needs them (platform/core/SdlLibrary.cpp,
# engine/MediaLibraries.cpp), so it starts without mapping the
# ~165 libraries they bring.
add_library(kq_ffmpeg_headers INTERFACE)
target_include_directories(kq_ffmpeg_headers SYSTEM INTERFACE ${FFMPEG_INCLUDE_DIRS})
target_link_libraries(kq_ffmpeg_headers INTERFACE ${CMAKE_DL_LIBS})
add_library(kq_sdl_headers INTERFACE)
target_include_directories(kq_sdl_headers SYSTEM INTERFACE
  $<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_options(kq_sdl_headers INTERFACE $<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_COMPILE_OPTIONS>)
target_link_libraries(kq_sdl_headers INTERFACE ${CMAKE_DL_LIBS})
# libcurl likewise: compiled against, opened at start-up on a thread of its
# own (platform/net/CurlLibrary.cpp) instead of by the loader before main.
add_library(kq_curl_headers INTERFACE)
target_include_directories(kq_curl_headers SYSTEM INTERFACE
  $<TARGET_PROPERTY:PkgConfig::CURL,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_options(kq_curl_headers INTERFACE $<TARGET_PROPERTY:PkgConfig::CURL,INTERFACE_COMPILE_OPTIONS>)
target_link_libraries(kq_curl_headers INTERFACE ${CMAKE_DL_LIBS})
# ICU likewise (the locale's display name, platform/core/Locale.cpp).
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
add_library(kq_icu_headers INTERFACE)
target_include_directories(kq_icu_headers SYSTEM INTERFACE
  $<TARGET_PROPERTY:PkgConfig::ICU,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(kq_icu_headers INTERFACE ${CMAKE_DL_LIBS})
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(SIMDJSON REQUIRED IMPORTED_TARGET simdjson)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
# libyuv (the media engine's picture converter) has no pkg-config file.
find_path(YUV_INCLUDE_DIR libyuv.h REQUIRED)
find_library(YUV_LIBRARY yuv REQUIRED)
add_library(kq_yuv INTERFACE)
target_include_directories(kq_yuv SYSTEM INTERFACE ${YUV_INCLUDE_DIR})
target_link_libraries(kq_yuv INTERFACE ${YUV_LIBRARY})
find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)

if(KQ_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(KQ_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
