# loolevels_folder_library(NAME DIR LINKS deps...)
# Builds every .cpp below DIR into the static library loolevels_NAME. Files are globbed with
# CONFIGURE_DEPENDS so a new file needs no edit here; a folder with no sources yet becomes an
# interface library so the layout can grow one folder at a time.
add_library(loolevels_all INTERFACE)

function(loolevels_folder_library name dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(target loolevels_${name})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    if(LOOLEVELS_DEBUG_LOG)
      target_compile_definitions(${target} PUBLIC LOOLEVELS_DEBUG_LOG=1)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
  target_link_libraries(loolevels_all INTERFACE ${target})
endfunction()
