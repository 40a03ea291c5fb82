# The status line's font for builds that cannot count on an installed CJK font
# (the browser's, the portable Linux tarball's): just the line's characters,
# cut from an installed free CJK font, which keeps it small. Sets
# QUELLBRAND_STATUS_FONT_FAMILY and QUELLBRAND_STATUS_FONT_LICENCE, the file to
# ship beside it.
set(status_font_text "敌方坦克剩余数量0123456789")
find_file(QUELLBRAND_STATUS_FONT_SOURCE NAMES LXGWWenKai-Regular.ttf ukai.ttc
  PATHS /usr/share/fonts/truetype/lxgw-wenkai /usr/share/fonts/truetype/arphic NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUELLBRAND_STATUS_FONT_SOURCE)
  message(FATAL_ERROR "No free CJK font to cut the status line's from (fonts-lxgw-wenkai or fonts-arphic-ukai)")
endif()
if(QUELLBRAND_STATUS_FONT_SOURCE MATCHES "lxgw")
  set(QUELLBRAND_STATUS_FONT_FAMILY "LXGW WenKai")
  set(QUELLBRAND_STATUS_FONT_LICENCE /usr/share/doc/fonts-lxgw-wenkai/copyright)
else()
  set(QUELLBRAND_STATUS_FONT_FAMILY "AR PL UKai CN")
  set(QUELLBRAND_STATUS_FONT_LICENCE /usr/share/doc/fonts-arphic-ukai/copyright)
endif()

# The rule that writes the subset to `output`.
function(quellbrand_status_font output)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND /usr/bin/python3 -m fontTools.subset ${QUELLBRAND_STATUS_FONT_SOURCE} --font-number=0 --text=${status_font_text}
      --layout-features= --no-hinting --desubroutinize --output-file=${output}
    DEPENDS ${QUELLBRAND_STATUS_FONT_SOURCE}
    COMMENT "Cutting the status line's characters from ${QUELLBRAND_STATUS_FONT_SOURCE}")
endfunction()
