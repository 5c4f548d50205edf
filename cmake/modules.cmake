# What every target is compiled with. The precompiled header is shared, so its users must all have these same flags.
add_library(brisko_common INTERFACE)
target_include_directories(brisko_common INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(brisko_common INTERFACE GLM_FORCE_CTOR_INIT)
target_link_libraries(brisko_common INTERFACE Lib::fmt Threads::Threads)

set(BRISKO_COMMON_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <list> <map> <memory> <optional>
    <set> <span> <string> <unordered_map> <unordered_set> <variant> <vector> <fmt/core.h> <glm/gtc/quaternion.hpp>)

# A target that only holds a precompiled header for others to reuse.
function(brisko_precompiled_header target)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_link_libraries(${target} PRIVATE brisko_common)
    target_precompile_headers(${target} PRIVATE ${BRISKO_COMMON_HEADERS} ${ARGN})
endfunction()

brisko_precompiled_header(brisko_pch)
brisko_precompiled_header(brisko_pch_hot)
target_compile_options(brisko_pch_hot PRIVATE $<$<CONFIG:Debug>:-O1>)

# One folder of src/ as one library: engine/base becomes engine_base.
#   USES  the folders it may include, with all that those use (scripts/check_layers.py reads this)
#   LIBS  the outside libraries it wraps
#   HOT   runs for every object of every frame, so it is optimised in the development build too
function(brisko_module folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg HOT "" "USES;LIBS")
    string(REPLACE / _ target ${folder})
    list(TRANSFORM arg_USES REPLACE / _)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    add_library(${target} STATIC ${PROJECT_BINARY_DIR}/empty.cpp ${sources})
    target_link_libraries(${target} PUBLIC brisko_common ${arg_USES} PRIVATE ${arg_LIBS})
    if(arg_HOT)
        target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
        target_precompile_headers(${target} REUSE_FROM brisko_pch_hot)
    else()
        target_precompile_headers(${target} REUSE_FROM brisko_pch)
    endif()
    set_property(GLOBAL APPEND PROPERTY BRISKO_MODULES ${folder})
endfunction()
