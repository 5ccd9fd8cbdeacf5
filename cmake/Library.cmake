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
  vm_unity(VMHelper)
endif()
