# The web build: emscripten (under emcmake), libraries from tools/web-deps.sh, WebGL 2 and
# emscripten's own OpenAL. No threads, so the page needs no cross-origin headers.
set(CONEDRIVE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
  "Where tools/web-deps.sh put SDL2, Bullet and SQLite built for the web")
set(CONEDRIVE_WEB_OUT "${CMAKE_SOURCE_DIR}/build" CACHE PATH
  "Where the page (web/) and the node runner (web-node/) go")
if(NOT EXISTS "${CONEDRIVE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "${CONEDRIVE_WEB_DEPS} has no web libraries; run tools/web-deps.sh")
endif()

# The game throws and catches; emscripten's default would turn each throw into an abort.
# Clang 14 warns that the std::experimental coroutines libc++ 3.1.6 offers are on their way out.
target_compile_options(cd_platform PUBLIC -fexceptions -Wno-deprecated-experimental-coroutine)
target_link_options(cd_platform PUBLIC -fexceptions)

set(dep "${CONEDRIVE_WEB_DEPS}")
target_include_directories(cd_platform SYSTEM PUBLIC "${dep}/include" "${dep}/include/SDL2"
  "${dep}/include/bullet" "${dep}/include/stb")
target_link_libraries(cd_platform PUBLIC "${dep}/lib/libSDL2.a" "${dep}/lib/libBulletDynamics.a"
  "${dep}/lib/libBulletCollision.a" "${dep}/lib/libLinearMath.a" "${dep}/lib/libsqlite3.a")
target_link_options(cd_platform PUBLIC -lopenal -sALLOW_MEMORY_GROWTH=1)
# stb's code, which the native build links from Debian's libstb; its own warnings are not ours.
target_sources(cd_platform PRIVATE "${CMAKE_SOURCE_DIR}/web/stb_implementations.c")
set_source_files_properties("${CMAKE_SOURCE_DIR}/web/stb_implementations.c" PROPERTIES
  COMPILE_OPTIONS -w)

function(conedrive_web_targets)
  # The page: content and fonts are packed into conedrive.data, saves live in IndexedDB.
  # The page's probe is for the browser test; the node runner reads the game through scenarios.
  add_executable(conedrive_web src/app/main.cpp web/page_probe.cpp)
  target_link_libraries(conedrive_web PRIVATE cd_app)
  set(page "${CONEDRIVE_WEB_OUT}/web")
  set_target_properties(conedrive_web PROPERTIES OUTPUT_NAME conedrive SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${page}")
  target_link_options(conedrive_web PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file *.md"
    "SHELL:--preload-file ${CONEDRIVE_FONT}@${CONEDRIVE_FONT}"
    "SHELL:--preload-file ${CONEDRIVE_FONT_BOLD}@${CONEDRIVE_FONT_BOLD}")
  set_property(TARGET conedrive_web APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
  add_custom_command(OUTPUT "${page}/index.html"
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html "${page}/index.html"
    DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html VERBATIM)
  add_custom_target(conedrive_web_page ALL DEPENDS "${page}/index.html")

  # The scenario runner for node: reads content and scenario files from the host directly.
  add_executable(conedrive_node src/app/main.cpp)
  target_link_libraries(conedrive_node PRIVATE cd_app)
  set_target_properties(conedrive_node PROPERTIES OUTPUT_NAME conedrive SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${CONEDRIVE_WEB_OUT}/web-node")
  target_link_options(conedrive_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
  conedrive_content_beside(conedrive_node)
endfunction()
