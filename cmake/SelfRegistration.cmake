# Components and data asset classes register themselves from a static object declared beside the
# class in its own .cpp (HALVORN_COMPONENT, HALVORN_ASSET). A linker takes from a static library
# only the objects that something references, and a component that only content names is
# referenced by nothing, so it would silently be left out. Every executable of the build therefore
# takes these libraries whole, once each, ahead of its ordinary link line (where the same archives
# then add nothing). A library whose classes register themselves adds itself with
# halvorn_self_registering(<target>); engine, GameSaverRuntime and halvorn_game are on the list
# from the start.
set_property(GLOBAL PROPERTY HALVORN_SELF_REGISTERING_LIBRARIES engine GameSaverRuntime halvorn_game)

function(halvorn_self_registering library)
  set_property(GLOBAL APPEND PROPERTY HALVORN_SELF_REGISTERING_LIBRARIES ${library})
endfunction()

# The targets `target` links, directly or through the libraries it links.
function(halvorn_linked_targets target out)
  set(seen)
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libraries ${current} ${property})
      foreach(library IN LISTS libraries)
        if(TARGET ${library} AND NOT library IN_LIST seen)
          list(APPEND seen ${library})
          list(APPEND pending ${library})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Runs once every directory is configured.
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
      if(NOT type STREQUAL "EXECUTABLE")
        continue()
      endif()
      halvorn_linked_targets(${target} linked)
      foreach(library IN LISTS libraries)
        if(library IN_LIST linked)
          # One option per library: CMake folds repeated options into one.
          target_link_options(${target} PRIVATE "LINKER:--whole-archive,$<TARGET_FILE:${library}>,--no-whole-archive")
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL halvorn_link_self_registering_whole)
