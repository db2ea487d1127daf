# Components and asset types register themselves from a static object in their own .cpp
# (HALVORN_COMPONENT, HALVORN_ASSET). A linker takes from a static library only the objects that
# something references, and a component that only content names is referenced by nothing, so it
# would silently be left out. Every executable of the build therefore links these libraries whole.
# A library whose classes register themselves adds itself with halvorn_self_registering(<target>);
# engine and halvorn_game are on the list from the start.
set_property(GLOBAL PROPERTY HALVORN_SELF_REGISTERING_LIBRARIES engine halvorn_game)

function(halvorn_self_registering library)
  set_property(GLOBAL APPEND PROPERTY HALVORN_SELF_REGISTERING_LIBRARIES ${library})
endfunction()

# Emscripten's CMake platform file defines no whole-archive feature; wasm-ld has the flags.
if(EMSCRIPTEN)
  set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive"
      PARENT_SCOPE)
  set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE PARENT_SCOPE)
endif()

# Runs once every directory is configured: marks the libraries whole-archive for all executables.
function(halvorn_link_self_registering_whole)
  get_property(libraries GLOBAL PROPERTY HALVORN_SELF_REGISTERING_LIBRARIES)
  set(directories ${PROJECT_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        foreach(library IN LISTS libraries)
          set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${library} WHOLE_ARCHIVE)
        endforeach()
      endif()
    endforeach()
  endwhile()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL halvorn_link_self_registering_whole)
