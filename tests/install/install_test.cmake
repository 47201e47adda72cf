# Installs the game into a fresh prefix and starts the installed binary from a folder that
# is neither the build tree nor the prefix: it must find its levels in the prefix alone.
#   cmake -DBUILD=<build tree> -DWORK=<scratch folder> -DSCRIPT=<scenario> -P install_test.cmake

set(prefix "${WORK}/prefix")
set(elsewhere "${WORK}/elsewhere")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${elsewhere}")

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(f bin/conedrive share/conedrive/ads.json share/conedrive/levels/level_01.json
    share/conedrive/levels/level_80.json share/applications/conedrive.desktop
    share/icons/hicolor/scalable/apps/conedrive.svg share/icons/hicolor/16x16/apps/conedrive.png
    share/icons/hicolor/48x48/apps/conedrive.png share/icons/hicolor/512x512/apps/conedrive.png
    share/metainfo/io.github.conedrive.conedrive.metainfo.xml share/man/man6/conedrive.6
    share/doc/conedrive/LICENSE)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()
# Each PNG is the size its folder says: bytes 16-23 of a PNG are its width and height.
foreach(size 16 22 24 32 48 64 128 256 512)
  file(READ "${prefix}/share/icons/hicolor/${size}x${size}/apps/conedrive.png" header
    OFFSET 16 LIMIT 8 HEX)
  math(EXPR hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hex "${hex}")
  string(LENGTH "${hex}" length)
  math(EXPR pad "8 - ${length}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT header STREQUAL "${zeros}${hex}${zeros}${hex}")
    message(FATAL_ERROR "the ${size}x${size} icon is not ${size} pixels square: ${header}")
  endif()
endforeach()
file(READ "${prefix}/share/applications/conedrive.desktop" desktop)
if(NOT desktop MATCHES "\nExec=conedrive\n" OR NOT desktop MATCHES "\nIcon=conedrive\n")
  message(FATAL_ERROR "the .desktop file does not start conedrive with its icon:\n${desktop}")
endif()

execute_process(COMMAND "${prefix}/bin/conedrive" --version WORKING_DIRECTORY "${elsewhere}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^conedrive [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version gave ${rc}: ${out}")
endif()

execute_process(COMMAND "${prefix}/bin/conedrive" --headless --script "${SCRIPT}"
  WORKING_DIRECTORY "${elsewhere}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES " passed, 0 failed")
  message(FATAL_ERROR "the installed game failed its scenario (${rc}):\n${out}\n${err}")
endif()

# Debian's layout for games: the binary in games/, its data in share/games/conedrive.
set(debian "${WORK}/debian")
file(MAKE_DIRECTORY "${debian}/games" "${debian}/share/games")
file(COPY "${prefix}/bin/conedrive" DESTINATION "${debian}/games")
file(COPY "${prefix}/share/conedrive" DESTINATION "${debian}/share/games")
execute_process(COMMAND "${debian}/games/conedrive" --headless --script "${SCRIPT}"
  WORKING_DIRECTORY "${elsewhere}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES " passed, 0 failed")
  message(FATAL_ERROR "the game in Debian's layout failed its scenario (${rc}):\n${out}\n${err}")
endif()

# Without its content the game says where it looked and stops, never runs without levels.
file(RENAME "${prefix}/share/conedrive" "${prefix}/share/conedrive-gone")
execute_process(COMMAND "${prefix}/bin/conedrive" --headless --script "${SCRIPT}"
  WORKING_DIRECTORY "${elsewhere}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT out MATCHES "levels are missing: looked in .*/share/conedrive and .*/share/games/conedrive")
  message(FATAL_ERROR "without content: exit ${rc}:\n${out}\n${err}")
endif()

file(REMOVE_RECURSE "${WORK}")
message(STATUS "installed to ${prefix}, ran from ${elsewhere}")
