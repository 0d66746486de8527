# The game's folder on Windows: the program with the Qt and MinGW run-time libraries it loads
# beside it, Qt's platform and style plug-ins in their own folders, the picture and the licence.
# The build folder's bin/ is laid out the same, so that the programs built there run as they are.

get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin ${qt_core_dll} DIRECTORY)
set(qt_plugins ${qt_bin}/../plugins)

set(runtime_libraries ${qt_bin}/Qt6Core.dll ${qt_bin}/Qt6Gui.dll ${qt_bin}/Qt6Widgets.dll)
foreach(library libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE ${found})
    message(FATAL_ERROR "the compiler knows no ${library}")
  endif()
  list(APPEND runtime_libraries ${found})
endforeach()
# The windows platform for players; offscreen and minimal for the tests and a start without a
# desktop.
set(platform_plugins ${qt_plugins}/platforms/qwindows.dll ${qt_plugins}/platforms/qoffscreen.dll
                     ${qt_plugins}/platforms/qminimal.dll)
set(style_plugins ${qt_plugins}/styles/qwindowsvistastyle.dll)

file(COPY ${runtime_libraries} ${qt_bin}/Qt6Test.dll DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
file(COPY ${platform_plugins} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/platforms)
file(COPY ${style_plugins} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/styles)
file(COPY data/BMP.bmp DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})

install(TARGETS picture-puzzle RUNTIME DESTINATION .)
install(FILES ${runtime_libraries} data/BMP.bmp LICENSE DESTINATION .)
install(FILES ${platform_plugins} DESTINATION platforms)
install(FILES ${style_plugins} DESTINATION styles)
