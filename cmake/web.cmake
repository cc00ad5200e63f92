# The web build: the program as a static page (script, WebAssembly, the help file), built with
# Emscripten. Included from the top-level list under emcmake; nothing of it reaches the other
# builds. Configure it with VELLOR_HELP_FILE naming a VELLOR.OVL compiled by a native build
# (the help compiler has to run on this machine), and VELLOR_WEB_SITE the folder to fill.

set(VELLOR_HELP_FILE "" CACHE FILEPATH "VELLOR.OVL to publish with the page")
set(VELLOR_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder that receives the page")
if(NOT EXISTS "${VELLOR_HELP_FILE}")
  message(FATAL_ERROR "web build: VELLOR_HELP_FILE must name a compiled VELLOR.OVL "
                      "(make web builds one natively first); got '${VELLOR_HELP_FILE}'")
endif()

# Its standard library has coroutines only in the experimental header, which the compiler names
# as deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
foreach(sub platform command frame window pick help dos app)
  add_subdirectory(src/${sub})
endforeach()
# The terminal program needs curses, which a page does not have.
set_target_properties(vellor PROPERTIES EXCLUDE_FROM_ALL ON)

add_executable(vellor_web src/app/web_main.cpp)
target_link_libraries(vellor_web PRIVATE vellor_app vellor_platform)
# Every wait of the program (a key, a delay, a glide step) returns to the browser through
# Asyncify; the page fetches the help file into the in-memory file system before main runs.
target_link_options(vellor_web PRIVATE
  -sASYNCIFY
  "-sASYNCIFY_IMPORTS=['vellor_web_wait','vellor_web_sleep','emscripten_sleep']"
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']")
set_target_properties(vellor_web PROPERTIES
  OUTPUT_NAME vellor
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${VELLOR_WEB_SITE}")

set(VELLOR_WEB_PAGE_FILES index.html vellor-page.js vellor.css)
set(VELLOR_WEB_COPIED)
foreach(f ${VELLOR_WEB_PAGE_FILES})
  add_custom_command(
    OUTPUT "${VELLOR_WEB_SITE}/${f}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/${f}" "${VELLOR_WEB_SITE}/${f}"
    DEPENDS "${PROJECT_SOURCE_DIR}/web/${f}"
    VERBATIM)
  list(APPEND VELLOR_WEB_COPIED "${VELLOR_WEB_SITE}/${f}")
endforeach()
add_custom_command(
  OUTPUT "${VELLOR_WEB_SITE}/VELLOR.OVL"
  COMMAND ${CMAKE_COMMAND} -E copy "${VELLOR_HELP_FILE}" "${VELLOR_WEB_SITE}/VELLOR.OVL"
  DEPENDS "${VELLOR_HELP_FILE}"
  VERBATIM)
list(APPEND VELLOR_WEB_COPIED "${VELLOR_WEB_SITE}/VELLOR.OVL")
add_custom_target(vellor_web_page ALL DEPENDS ${VELLOR_WEB_COPIED})
add_dependencies(vellor_web vellor_web_page)
