# The Debian package: `cpack -G DEB` in a Release build directory makes
# gritwell_<version>_amd64.deb with the plug-ins where Linux hosts look for system plug-ins, the
# programs with their manual pages, desktop entry and icon, and the factory bank where the
# plug-ins read it.
#
# Everything goes in through install() rules of four components; scripts/setup.sh installs per
# user by copying and asks only for factory-presets, so these rules leave it alone. A plain
# `cmake --install` puts the same files under CMAKE_INSTALL_PREFIX (the bank always in /opt).

if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    # The package carries what users run: optimised, without assertions or sanitizers.
    message(STATUS "Debian package: only from a Release build (this is ${CMAKE_BUILD_TYPE})")
    return()
endif()

set(GRITWELL_MAINTAINER "Ostrovane <support@ostrovane.example>")
set(GRITWELL_HOMEPAGE "https://ostrovane.example")
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)
set(docDir share/doc/gritwell)

# Binaries stripped as Debian's own packaging strips them (debug symbols, the compiler's notes),
# when the install asks for it: cpack does (CPACK_STRIP_FILES), `cmake --install --strip` too.
function(gritwell_strip_installed component)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
                      foreach(pattern ${ARGN})
                          file(GLOB_RECURSE binaries \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${pattern}\")
                          foreach(binary IN LISTS binaries)
                              execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                                                      --strip-unneeded \"\${binary}\" COMMAND_ERROR_IS_FATAL ANY)
                          endforeach()
                      endforeach()
                  endif()"
            COMPONENT ${component})
endfunction()

# Plug-ins: the whole bundles as the build made them, with whatever the build puts in them.
foreach(format VST3 LV2)
    get_target_property(bundle Gritwell_${format} JUCE_PLUGIN_ARTEFACT_FILE)
    string(TOLOWER ${format} folder)
    install(DIRECTORY "${bundle}" DESTINATION lib/${folder} COMPONENT plugins
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
gritwell_strip_installed(plugins "lib/vst3/Gritwell.vst3/*.so" "lib/lv2/Gritwell.lv2/*.so")

# Programs: the standalone under the name setup.sh gives it, and the command-line tools.
install(PROGRAMS $<TARGET_FILE:Gritwell_Standalone> DESTINATION bin RENAME gritwell COMPONENT programs)
install(PROGRAMS $<TARGET_FILE:gritwell-render> $<TARGET_FILE:gritwell-snapshot> DESTINATION bin COMPONENT programs)
gritwell_strip_installed(programs bin/gritwell bin/gritwell-render bin/gritwell-snapshot)

install(FILES ${packaging}/gritwell.desktop DESTINATION share/applications COMPONENT programs)
foreach(size 48 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/gritwell-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME gritwell.png COMPONENT programs)
endforeach()

# Manual pages, compressed without a time stamp so the package comes out the same each time:
# the tools' from their own --help (help2man, when the package is made, so they always match
# the tools), the standalone's written by hand.
find_program(HELP2MAN help2man)
configure_file(${packaging}/gritwell.1 ${generated}/man/gritwell.1 @ONLY)
set(summary_gritwell-render "render audio files through the Gritwell lo-fi effect")
set(summary_gritwell-snapshot "draw the Gritwell plug-in window to a PNG picture")
set(makeManPages "")
foreach(tool gritwell-render gritwell-snapshot)
    # help2man reads the tool's --help through a stand-in of the same name that puts it in the
    # shape help2man knows ("Usage:", further forms as "or:", "Options:").
    file(GENERATE OUTPUT ${generated}/help2man/${tool}
         CONTENT "#!/bin/sh\n\"$<TARGET_FILE:${tool}>\" \"$@\" | sed -e 's/^usage:/Usage:/' -e 's/^options:/Options:/' -e 's/^       \\(${tool} \\)/   or: \\1/'\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    string(APPEND makeManPages "
        execute_process(COMMAND \"${HELP2MAN}\" --no-info --section=1 --source=Ostrovane
                                --version-string=${PROJECT_VERSION} \"--name=${summary_${tool}}\"
                                --output=${generated}/man/${tool}.1 ${generated}/help2man/${tool}
                        COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
set(manPages "")
foreach(page gritwell gritwell-render gritwell-snapshot)
    string(APPEND makeManPages "
        execute_process(COMMAND gzip -9nc ${generated}/man/${page}.1 OUTPUT_FILE ${generated}/man/${page}.1.gz
                        COMMAND_ERROR_IS_FATAL ANY)")
    list(APPEND manPages ${generated}/man/${page}.1.gz)
endforeach()
install(CODE "if(NOT EXISTS \"${HELP2MAN}\")
                  message(FATAL_ERROR \"help2man is needed for the tools' manual pages (apt-get install help2man)\")
              endif()
              ${makeManPages}"
        COMPONENT programs)
install(FILES ${manPages} DESTINATION share/man/man1 COMPONENT programs)

# The package's own documents: the licence of everything it holds and its change log.
function(gritwell_dep5_block out text)
    # A licence text as a field's continuation lines: indented, empty lines as " .".
    string(STRIP "${text}" text)
    string(REPLACE "\n" "\n " text " ${text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n .\n" text "${text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n .\n" text "${text}")
    string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Overpass's licence file: a copyright line, then the licence.
file(READ ${PROJECT_SOURCE_DIR}/resources/fonts/Overpass-OFL.txt overpass)
string(FIND "${overpass}" "\n" firstLineEnd)
string(SUBSTRING "${overpass}" 0 ${firstLineEnd} OVERPASS_COPYRIGHT)
string(REPLACE "Copyright " "" OVERPASS_COPYRIGHT "${OVERPASS_COPYRIGHT}")
string(SUBSTRING "${overpass}" ${firstLineEnd} -1 overpass)
gritwell_dep5_block(OVERPASS_LICENCE "${overpass}")

# PT Mono's licence file is a copyright file of its own: its licence paragraph, already in
# continuation lines, is taken as it is.
file(READ ${PROJECT_SOURCE_DIR}/resources/fonts/PTMono-LICENSE.txt ptMono)
string(REGEX MATCH "\nCopyright: ([^\n]*)" unused "${ptMono}")
set(PTMONO_COPYRIGHT "${CMAKE_MATCH_1}")
string(REGEX MATCH "\nLicense: [^\n]*\n(.*)$" unused "${ptMono}")
string(REGEX REPLACE "[ \t]+\n" "\n" PTMONO_LICENCE "${CMAKE_MATCH_1}")
string(STRIP "${PTMONO_LICENCE}" PTMONO_LICENCE)
string(PREPEND PTMONO_LICENCE " ")

# The change log's date: the build's own, or SOURCE_DATE_EPOCH's when that is set.
string(TIMESTAMP GRITWELL_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP GRITWELL_COPYRIGHT_YEAR "%Y" UTC)
configure_file(${packaging}/copyright.in ${generated}/copyright @ONLY)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${generated}/changelog COMMAND_ERROR_IS_FATAL ANY)

install(FILES ${generated}/copyright ${generated}/changelog.gz DESTINATION ${docDir} COMPONENT package-documents)
install(FILES ${packaging}/lintian-overrides DESTINATION share/lintian/overrides RENAME gritwell
        COMPONENT package-documents)

set(CPACK_PACKAGE_NAME gritwell)
set(CPACK_PACKAGE_VENDOR Ostrovane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lo-fi audio effect plug-in (VST3, LV2) and program")
# Lines of at most 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Gritwell is a lo-fi audio effect: a fractional sample-and-hold with random"
    "timing jitter, a rounding-up quantiser whose number of steps moves"
    "continuously, a power-law saturation and two resonant low-pass filters that"
    "follow the reduced rate."
    "."
    "This package holds the VST3 and LV2 plug-ins, the effect as a program of its"
    "own, the gritwell-render tool that runs audio files through it, the"
    "gritwell-snapshot tool that draws its window to a picture, and the factory"
    "preset bank.")
set(CPACK_PACKAGE_CONTACT "${GRITWELL_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# One package from the four components, and from nothing else the build may install.
set(CPACK_COMPONENTS_ALL plugins programs factory-presets package-documents)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_DEBIAN_PACKAGE_NAME gritwell)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GRITWELL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GRITWELL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program loads the JACK library when it starts and plays through ALSA without it, so the
# computed dependencies cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libjack-jackd2-0 | libjack-0.125")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
