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
