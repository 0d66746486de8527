# The game on Windows: one program with its icon, its manifest and its version information in
# its resources, and beside it in its folder the picture and the licence, with the notices of
# the run time linked into the program, as a text file Windows opens.
enable_language(RC)

# The icon is the one the Linux desktop shows, drawn at the sizes Windows asks for: the small
# ones as bitmaps, as Windows 7 reads them, the 256-pixel one as PNG, as Windows reads it from
# Vista on, a tenth of its bitmap's size.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(icon_source ${PROJECT_SOURCE_DIR}/desktop/org.picturepuzzle.PicturePuzzle.svg)
set(WINDOWS_ICON ${PROJECT_BINARY_DIR}/picture-puzzle.ico)
set(icon_pictures)
foreach(size 16 20 24 32 40 48 64)
  set(picture ${PROJECT_BINARY_DIR}/icon/${size}.png)
  add_custom_command(OUTPUT ${picture}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icon
                     COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${picture} ${icon_source}
                     DEPENDS ${icon_source})
  list(APPEND icon_pictures ${picture})
endforeach()
set(large_picture ${PROJECT_BINARY_DIR}/icon/256.png)
add_custom_command(OUTPUT ${large_picture}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icon
                   COMMAND ${RSVG_CONVERT} -w 256 -h 256 -o ${large_picture} ${icon_source}
                   DEPENDS ${icon_source})
add_custom_command(OUTPUT ${WINDOWS_ICON}
                   COMMAND ${ICOTOOL} -c -o ${WINDOWS_ICON} ${icon_pictures} -r ${large_picture}
                   DEPENDS ${icon_pictures} ${large_picture})

# The processor the manifest names: the program's own.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(WINDOWS_ARCHITECTURE amd64)
else()
  set(WINDOWS_ARCHITECTURE x86)
endif()
set(WINDOWS_MANIFEST ${PROJECT_BINARY_DIR}/picture-puzzle.manifest)
configure_file(packaging/windows/picture-puzzle.manifest.in ${WINDOWS_MANIFEST} @ONLY)
set(WINDOWS_RESOURCES ${PROJECT_BINARY_DIR}/picture-puzzle.rc)
configure_file(packaging/windows/picture-puzzle.rc.in ${WINDOWS_RESOURCES} @ONLY)
# Whichever program the resources go into waits for the icon, and builds again when it changes.
add_custom_target(windows_icon DEPENDS ${WINDOWS_ICON})
function(add_windows_resources target)
  target_sources(${target} PRIVATE ${WINDOWS_RESOURCES})
  set_source_files_properties(${WINDOWS_RESOURCES} PROPERTIES
                              OBJECT_DEPENDS "${WINDOWS_ICON};${WINDOWS_MANIFEST}")
  add_dependencies(${target} windows_icon)
endfunction()
add_windows_resources(picture-puzzle)

# Lines ended as Windows' own editors expect them.
file(READ LICENSE licence)
file(READ packaging/windows/notices.txt notices)
string(REPLACE "\n" "\r\n" licence_text "${licence}\n\n${notices}")
file(WRITE ${PROJECT_BINARY_DIR}/LICENSE.txt "${licence_text}")

# The build folder's bin/ holds the picture too, so that the programs built there run as they are.
file(COPY data/BMP.bmp DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

install(TARGETS picture-puzzle RUNTIME DESTINATION .)
install(FILES data/BMP.bmp ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
