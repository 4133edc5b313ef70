# The framework is Debian's JUCE, built from a copy of its modules inside the build tree with our
# own patch series applied (patches/juce/: "series" lists the patches in order, README.md says what
# each one mends). The plug-ins, the tools and the tests all build from that copy.
#
# The copy is made again only when the framework or a patch changes, so a re-configure does not
# rebuild the framework. A patch that does not apply (another framework version) stops the
# configure with a message saying which one.

set(GRITWELL_JUCE_PATCH_DIR ${PROJECT_SOURCE_DIR}/patches/juce)
set(GRITWELL_JUCE_COPY_DIR ${CMAKE_BINARY_DIR}/juce)

find_program(GRITWELL_PATCH_PROGRAM patch REQUIRED)

# Where the installed framework's package configuration lives (Debian: lib/<arch>/cmake/JUCE-<v>).
if(NOT GRITWELL_JUCE_CONFIG_DIR)
    set(_candidates)
    foreach(_prefix IN LISTS CMAKE_PREFIX_PATH CMAKE_SYSTEM_PREFIX_PATH)
        file(GLOB _found LIST_DIRECTORIES true ${_prefix}/lib/*/cmake/JUCE-* ${_prefix}/lib/cmake/JUCE-*)
        list(APPEND _candidates ${_found})
    endforeach()
    foreach(_dir IN LISTS _candidates)
        if(EXISTS ${_dir}/JUCEConfig.cmake)
            set(GRITWELL_JUCE_CONFIG_DIR ${_dir} CACHE PATH "The installed JUCE package configuration")
            break()
        endif()
    endforeach()
    if(NOT GRITWELL_JUCE_CONFIG_DIR)
        message(FATAL_ERROR "JUCE was not found: install Debian's juce-modules-source and juce-tools "
                            "(scripts/install-deps.sh), or set GRITWELL_JUCE_CONFIG_DIR.")
    endif()
endif()

file(READ ${GRITWELL_JUCE_CONFIG_DIR}/JUCEConfig.cmake _juce_config)
if(NOT _juce_config MATCHES "set\\(JUCE_MODULES_DIR \"([^\"]+)\"")
    message(FATAL_ERROR "${GRITWELL_JUCE_CONFIG_DIR}/JUCEConfig.cmake does not name its modules folder")
endif()
set(_installed_modules ${CMAKE_MATCH_1})
get_filename_component(_juce_config_name ${GRITWELL_JUCE_CONFIG_DIR} NAME)

file(STRINGS ${GRITWELL_JUCE_PATCH_DIR}/series _patches REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GRITWELL_JUCE_PATCH_DIR}/series)

# The stamp names the framework and every patch's contents; a change in any of them makes a new copy.
set(_stamp "${_installed_modules} ${_juce_config_name}")
foreach(_patch IN LISTS _patches)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GRITWELL_JUCE_PATCH_DIR}/${_patch})
    file(SHA256 ${GRITWELL_JUCE_PATCH_DIR}/${_patch} _hash)
    string(APPEND _stamp "\n${_patch} ${_hash}")
endforeach()

set(_stamp_file ${GRITWELL_JUCE_COPY_DIR}/patched.stamp)
set(_old_stamp "")
if(EXISTS ${_stamp_file})
    file(READ ${_stamp_file} _old_stamp)
endif()

if(NOT _old_stamp STREQUAL _stamp)
    message(STATUS "Copying the framework from ${_installed_modules} and applying patches/juce")
    file(REMOVE_RECURSE ${GRITWELL_JUCE_COPY_DIR})
    file(MAKE_DIRECTORY ${GRITWELL_JUCE_COPY_DIR}/modules)
    file(COPY ${_installed_modules}/ DESTINATION ${GRITWELL_JUCE_COPY_DIR}/modules)
    # The copy keeps the installed files' old times; a file a dropped patch no longer changes
    # would then look older than its objects and not be compiled again. New times for all (the
    # compiler cache still knows every file whose contents did not change).
    file(GLOB_RECURSE _copied_files ${GRITWELL_JUCE_COPY_DIR}/modules/*)
    file(TOUCH_NOCREATE ${_copied_files})

    foreach(_patch IN LISTS _patches)
        execute_process(COMMAND ${GRITWELL_PATCH_PROGRAM} -p1 --forward --batch --silent
                                -d ${GRITWELL_JUCE_COPY_DIR}/modules -i ${GRITWELL_JUCE_PATCH_DIR}/${_patch}
                        RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
        if(NOT _result EQUAL 0)
            file(REMOVE_RECURSE ${GRITWELL_JUCE_COPY_DIR})
            message(FATAL_ERROR "The framework patch patches/juce/${_patch} does not apply to the "
                                "framework in ${_installed_modules} (${_juce_config_name}); the series "
                                "was made for JUCE 7.0.5. See patches/juce/README.md.\n${_output}")
        endif()
    endforeach()

    # The framework's own package configuration, pointed at the patched copy.
    file(COPY ${GRITWELL_JUCE_CONFIG_DIR}/ DESTINATION ${GRITWELL_JUCE_COPY_DIR}/cmake)
    string(REPLACE "${_installed_modules}" "${GRITWELL_JUCE_COPY_DIR}/modules" _juce_config "${_juce_config}")
    file(WRITE ${GRITWELL_JUCE_COPY_DIR}/cmake/JUCEConfig.cmake "${_juce_config}")
    file(WRITE ${_stamp_file} "${_stamp}")
endif()

find_package(JUCE CONFIG REQUIRED PATHS ${GRITWELL_JUCE_COPY_DIR}/cmake NO_DEFAULT_PATH)

if(NOT JUCE_MODULES_DIR STREQUAL "${GRITWELL_JUCE_COPY_DIR}/modules")
    message(FATAL_ERROR "The framework's modules come from ${JUCE_MODULES_DIR}, not from the patched copy")
endif()
