# The library is one shared library built from its three source trees, as the
# game loads it. Its folders keep the layout of the system's own sources.
file(GLOB_RECURSE VM_LIBRARY_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/VMHelper/*.cpp
  ${PROJECT_SOURCE_DIR}/VMFakeTouch/*.cpp
  ${PROJECT_SOURCE_DIR}/SDK4iOS/*.cpp)
if(VM_LIBRARY_SOURCES)
  add_library(VMHelper SHARED ${VM_LIBRARY_SOURCES})
  target_include_directories(VMHelper PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(VMHelper PUBLIC vmplatform)
  vm_precompile(VMHelper REUSE_FROM vmplatform)
  # GCC 12 at -O3 (the Release build the benchmarks use) reports an
  # out-of-bounds read inside the JSON library's comparison of two values,
  # inlined into a std::find here, that cannot happen; it names no line of ours.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/VMHelper/items/VMTouchItemManager.cpp
                                PROPERTIES COMPILE_OPTIONS -Wno-array-bounds)
  endif()
  vm_unity(VMHelper)
endif()
