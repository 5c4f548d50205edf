# The packaged assets and the content tree, made from assets/ whenever a source has changed.
set(BRISKO_ASSETS_DIR ${PROJECT_BINARY_DIR}/share/brisko)
set(BRISKO_PYTHON /usr/bin/python3 CACHE FILEPATH "The Python that has the distribution's packages")

file(GLOB_RECURSE asset_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
list(FILTER asset_sources EXCLUDE REGEX __pycache__)
# The list itself is an input, so that removing a source counts as a change.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/asset_sources.txt CONTENT "${asset_sources}")

add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/assets.stamp
    COMMAND ${BRISKO_PYTHON} -B ${PROJECT_SOURCE_DIR}/assets/build.py --out ${BRISKO_ASSETS_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/assets.stamp
    DEPENDS ${asset_sources} ${PROJECT_BINARY_DIR}/asset_sources.txt
    COMMENT "Packaging the assets")
add_custom_target(assets ALL DEPENDS ${PROJECT_BINARY_DIR}/assets.stamp)

# What the build says of itself, for VersionInfo. The revision is the one at the time of configuring.
function(brisko_write_version_info)
    file(READ ${PROJECT_SOURCE_DIR}/src/engine/base/application.h application)
    string(REGEX MATCH "identifier = \"([^\"]*)\".*version = \"([^\"]*)\"" unused "${application}")
    foreach(query IN ITEMS "rev-parse;--short" "rev-list;--count")
        list(GET query 0 name)
        execute_process(COMMAND git ${query} HEAD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE ${name} OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endforeach()
    file(CONFIGURE OUTPUT ${BRISKO_ASSETS_DIR}/Data/VersionInfo.json CONTENT [[
{"bundleIdentifier": "${CMAKE_MATCH_1}", "version": "${CMAKE_MATCH_2}", "revision": "${rev-parse}", "revisionNumber": "${rev-list}"}
]])
endfunction()
brisko_write_version_info()
