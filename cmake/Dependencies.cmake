# Every outside library. The Debian packages that provide them are listed in scripts/packages.txt.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network Svg Test)
find_package(Qt6Keychain REQUIRED)
# Asio and Beast, which are headers alone.
find_package(Boost 1.74 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(pugixml REQUIRED)
find_package(benchmark REQUIRED)
if(BUILD_TESTING)
    find_package(GTest REQUIRED CONFIG)
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(FluidSynth REQUIRED IMPORTED_TARGET fluidsynth)
pkg_check_modules(HttpLib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(Jack REQUIRED IMPORTED_TARGET jack)
pkg_check_modules(KissFft REQUIRED IMPORTED_TARGET kissfft-float)
pkg_check_modules(RtAudio REQUIRED IMPORTED_TARGET rtaudio)
pkg_check_modules(RtMidi REQUIRED IMPORTED_TARGET rtmidi)
pkg_check_modules(Zip REQUIRED IMPORTED_TARGET libzip)

# A precompiled header serves only files with its own flags. So all get the -pthread that the sound libraries ask for,
# and none gets the feature macros that FluidSynth passes on from libraries that its header does not use.
add_compile_options(-pthread)
set_target_properties(PkgConfig::FluidSynth PROPERTIES INTERFACE_COMPILE_OPTIONS "")
