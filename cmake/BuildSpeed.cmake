# A clean sanitized build has to fit CI's two cores many times over as the tree grows. Besides
# the JSON members compiled once (platform/foundation/Json.h), the test suites compile in batches
# of files (unity builds), so that what their files share is compiled once per batch.
# docs/speed-and-build-time.md has the figures.
#
# Precompiled headers are off: measured, they made the clean build slower (about 1270 s of
# compiler time against 1090 s without). With the JSON members compiled once, parsing is no
# longer the big cost, and every file then loads a precompiled header of 120 to 160 MB (debug
# information and sanitizers), most of all the many small files that never included JSON.
option(VM_PRECOMPILE_HEADERS "Precompile the JSON, fmt and GoogleTest headers once per target" OFF)
option(VM_UNITY "Compile the libraries and the test suites in batches of files" ON)

# lld (scripts/setup.sh) links the 34 fuzz targets in a quarter of the default linker's time, and
# the suites faster too; without it the default linker serves.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VM_HAVE_LLD)
if(VM_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
# 16 rather than 8: what the files of a batch share (headers, and the templates they instantiate,
# each compiled once per batch) took 14 % of the library's and the suites' compile time at 8.
set(VM_UNITY_BATCH 16 CACHE STRING "Source files compiled together in one batch")

set(VM_PCH_LIBRARY <nlohmann/json.hpp> <functional> <map> <memory> <string> <vector>)
set(VM_PCH_TESTS ${VM_PCH_LIBRARY} <gtest/gtest.h> <gmock/gmock.h>)

# vm_precompile(target header...): the headers are parsed once for the whole target.
# vm_precompile(target REUSE_FROM other): the target uses the other's, which saves building one
# more; both must be compiled with the same options, as all our libraries and all suites are.
function(vm_precompile target)
  if(NOT VM_PRECOMPILE_HEADERS)
    return()
  endif()
  # A shared library's NAME_EXPORTS macro would make its precompiled headers unusable for the
  # other targets (the compiler refuses a header precompiled under other defines); nothing reads it.
  set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "")
  if(ARGV1 STREQUAL "REUSE_FROM")
    target_precompile_headers(${target} REUSE_FROM ${ARGV2})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# vm_unity(target): the target's files are compiled VM_UNITY_BATCH at a time. A batch is one file
# that includes its members, so what a member declares at file level (anonymous namespaces, static
# functions, using-declarations) is seen by the members after it: such names must differ between
# the files of a target, and each file still includes what it uses (scripts/check-alone.py).
function(vm_unity target)
  if(VM_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VM_UNITY_BATCH})
    # A class holding a type of its file's anonymous namespace is fine in a file of its own;
    # included into a batch, the compiler takes the file for a header and warns.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()
