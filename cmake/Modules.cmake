# How a module, its test program and its benchmarks are declared.

include(GoogleTest)

# A precompiled header that other targets reuse. It names no absolute path, so that it is the same in every
# checkout and the compiler cache can share it.
function(velkora_precompiled_header name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LIBRARIES")
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/generated/Empty.cpp" CONTENT "")
    add_library(pch-${name} OBJECT "${PROJECT_BINARY_DIR}/generated/Empty.cpp")
    target_link_libraries(pch-${name} PRIVATE ${arg_LIBRARIES})
    list(TRANSFORM arg_HEADERS REPLACE "(.+)" "<\\1>")
    target_precompile_headers(pch-${name} PRIVATE ${arg_HEADERS})
endfunction()

set(core_headers
    algorithm array atomic cmath cstdint functional map memory mutex numeric optional ranges set source_location span
    stdexcept string_view unordered_map utility variant vector
    QByteArray QColor QDateTime QDir QFile QImage QObject QPointer QRectF QString QStringList)
set(widget_headers ${core_headers}
    QAction QApplication QBoxLayout QKeyEvent QLabel QPainter QPainterPath QPushButton QWidget)
velkora_precompiled_header(core HEADERS ${core_headers} LIBRARIES Qt6::Gui)
velkora_precompiled_header(widgets HEADERS ${widget_headers} LIBRARIES Qt6::Widgets)
if(BUILD_TESTING)
    velkora_precompiled_header(tests HEADERS ${widget_headers} gmock/gmock.h gtest/gtest.h support/Printers.h
        LIBRARIES Qt6::Widgets GTest::gmock)
    target_include_directories(pch-tests PRIVATE "${PROJECT_SOURCE_DIR}/tests")
endif()

# velkora_test_program(<name> <library>...): tests/<name>/ becomes <name>-tests, with the CTest label <name>.
function(velkora_test_program name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp")
    add_executable(${name}-tests ${sources} $<TARGET_OBJECTS:test-main>)
    target_link_libraries(${name}-tests PRIVATE ${ARGN} test-rig)
    target_precompile_headers(${name}-tests REUSE_FROM pch-tests)
    gtest_discover_tests(${name}-tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
        NO_PRETTY_VALUES PROPERTIES LABELS ${name})
endfunction()

# tests/support/<name>/ becomes a library for the tests of that module and of those that depend on it.
function(_velkora_module_tests name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/support/${name}/*.cpp")
    list(TRANSFORM ARGN APPEND -support OUTPUT_VARIABLE lower_support)
    add_library(${name}-support STATIC ${sources} "${PROJECT_BINARY_DIR}/generated/Empty.cpp")
    target_link_libraries(${name}-support PUBLIC ${name} ${lower_support} test-rig)
    target_precompile_headers(${name}-support REUSE_FROM pch-tests)

    velkora_test_program(${name} ${name}-support)
    add_dependencies(${name}-tests ${name}-resources)
endfunction()

# bench/<name>/ joins velkora-bench. On request it is also built alone, as <name>-bench.
function(_velkora_module_benchmarks name)
    file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/bench/${name}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_library(${name}-benchmarks OBJECT ${sources})
    target_link_libraries(${name}-benchmarks PUBLIC ${name} bench-main)
    target_precompile_headers(${name}-benchmarks REUSE_FROM pch-widgets)
    set_property(GLOBAL APPEND PROPERTY VELKORA_BENCHMARKS ${name}-benchmarks)

    add_executable(${name}-bench EXCLUDE_FROM_ALL)
    target_link_libraries(${name}-bench PRIVATE ${name}-benchmarks)
    add_dependencies(${name}-bench ${name}-resources)
endfunction()

# velkora_module(<name> [WIDGETS | NO_QT] [DEPENDS <module>...] [PUBLIC <library>...] [PRIVATE <library>...])
#
# Makes src/<name>/ a static library. It also makes the target <name>-resources, on which the module hangs the files
# that it needs at run time; whatever runs the module, or a later one, depends on that target.
function(velkora_module name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "WIDGETS;NO_QT" "" "DEPENDS;PUBLIC;PRIVATE")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${name}/*.cpp")
    add_library(${name} STATIC ${sources} "${PROJECT_BINARY_DIR}/generated/Empty.cpp")
    target_link_libraries(${name} PUBLIC ${arg_DEPENDS} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    add_dependencies(${name} texts)

    if(arg_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        target_precompile_headers(${name} REUSE_FROM pch-widgets)
    elseif(NOT arg_NO_QT)
        target_link_libraries(${name} PUBLIC Qt6::Gui)
        target_precompile_headers(${name} REUSE_FROM pch-core)
    endif()

    list(JOIN arg_DEPENDS "," dependencies)
    set_property(GLOBAL APPEND PROPERTY VELKORA_MODULES "${name}:${dependencies}")

    list(TRANSFORM arg_DEPENDS APPEND -resources OUTPUT_VARIABLE lower_resources)
    add_custom_target(${name}-resources)
    add_dependencies(${name}-resources texts ${lower_resources})
    velkora_module_art(${name})

    _velkora_module_benchmarks(${name})
    if(BUILD_TESTING)
        _velkora_module_tests(${name} ${arg_DEPENDS})
    endif()
endfunction()
