# The frame loop's sleep unwinds only the functions named in WebSleepPath.txt,
# and which functions stand between main and the sleep is the inliner's choice.
# A copy of the page's program, linked alike but with its functions' names kept,
# is checked against the list, so that a reshaped entry or another compiler
# fails the build instead of the page's first frame.
find_program(QUELLBRAND_WASM_DIS wasm-dis REQUIRED)
function(quellbrand_web_sleep_check target)
  set(check ${target}_sleep_path)
  get_target_property(sources ${target} SOURCES)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  get_target_property(options ${target} LINK_OPTIONS)
  # The data files change no code.
  list(FILTER options EXCLUDE REGEX "--preload-file")
  add_executable(${check} ${sources})
  target_link_libraries(${check} PRIVATE ${libraries})
  target_link_options(${check} PRIVATE ${options} --profiling-funcs)
  set_target_properties(${check} PROPERTIES SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/sleep-path
    LINK_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WebSleepPath.txt)
  add_custom_command(TARGET ${check} POST_BUILD
    COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/check-sleep-path.py ${QUELLBRAND_WASM_DIS}
      $<TARGET_FILE_DIR:${check}>/${check}.wasm ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/WebSleepPath.txt
    COMMENT "Checking that the frame loop's sleep can unwind")
  add_dependencies(${target} ${check})
endfunction()
