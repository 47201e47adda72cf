# Fails when an engine file includes a layer above its own. The engine's folders are its
# layers; a file may include its own folder and any folder lower in the table.
#   cmake -DROOT=<folder holding the layer folders> -P layer_order.cmake

# Lowest first.
set(layers time scene prefs physics audio image ads analytics ui render vehicle app)

# Leaf headers of app that include no other engine header; every layer may use them.
set(base app/log.hpp app/link_opener.hpp app/handset.hpp app/random.hpp
    app/notification_queue.hpp app/text_file.hpp)

# Known upward includes. Both need what only the application holds: the one seeded random
# stream (so --seed runs repeat) and the audio output with the real clock that tests drive
# apart from their scenes' clocks.
set(allowed
    render/particle_system.cpp:app/application.hpp
    audio/audio_source.cpp:app/application.hpp)

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
if(NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "no engine folder at '${ROOT}'")
endif()

file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*.hpp" "${ROOT}/*.cpp")
list(SORT files)
set(faults "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" from "${file}")
  list(FIND layers "${from}" from_rank)
  if(from_rank LESS 0)
    list(APPEND faults "${file}: folder '${from}' is not in the layer table")
    continue()
  endif()
  list(FIND base "${file}" file_is_base)
  file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE ".*\"platform/([^\"]+)\".*" "\\1" target "${line}")
    string(REGEX MATCH "^[^/]+" to "${target}")
    list(FIND base "${target}" target_is_base)
    list(FIND allowed "${file}:${target}" known)
    list(FIND layers "${to}" to_rank)
    if(file_is_base GREATER_EQUAL 0)
      list(APPEND faults "${file}: a base header includes platform/${target}")
    elseif(target_is_base LESS 0 AND known LESS 0 AND (to_rank LESS 0 OR to_rank GREATER from_rank))
      list(APPEND faults "${file}: includes platform/${target}, a layer above ${from}")
    endif()
  endforeach()
endforeach()

list(LENGTH faults fault_count)
if(fault_count GREATER 0)
  list(JOIN faults "\n" lines)
  message(FATAL_ERROR "${lines}\n${fault_count} include(s) against the layer order")
endif()
list(LENGTH files count)
message("${count} engine files follow the layer order")
