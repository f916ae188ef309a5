# The include root of the build tree holds links to the two library folders and
# nothing else, so that tests/, examples/ and bench/ are on no consumer's
# include path. Installed headers go below the prefix's include/ alike.
set(NQ_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)

# nq_add_library(<folder> EXPORT_NAME <name> [INTERNAL_HEADERS <header>...])
#
# The static library <folder> of every source below <folder>/, also known as
# NQ::<name> (an alias here, the exported name once installed). Every header
# below <folder>/ is public, installed and reachable from the umbrella header
# <folder>/<folder>.h, except the internal ones (paths relative to <folder>/),
# which no public header may include. The public headers are listed, one a
# line, in <build>/public-headers/<folder>.txt for the test that keeps the
# umbrella whole.
function(nq_add_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXPORT_NAME" "INTERNAL_HEADERS")
  file(MAKE_DIRECTORY ${NQ_INCLUDE_ROOT})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${NQ_INCLUDE_ROOT}/${folder} SYMBOLIC)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(internal IN LISTS arg_INTERNAL_HEADERS)
    if(NOT "${folder}/${internal}" IN_LIST headers)
      message(FATAL_ERROR "${folder}: the internal header ${internal} does not exist")
    endif()
    list(REMOVE_ITEM headers "${folder}/${internal}")
  endforeach()
  list(TRANSFORM headers PREPEND ${NQ_INCLUDE_ROOT}/ OUTPUT_VARIABLE header_files)

  add_library(${folder} STATIC ${sources})
  add_library(NQ::${arg_EXPORT_NAME} ALIAS ${folder})
  set_target_properties(${folder} PROPERTIES EXPORT_NAME ${arg_EXPORT_NAME})
  target_compile_features(${folder} PUBLIC cxx_std_23)
  # The library's own sources see the headers where they are edited.
  target_include_directories(${folder} PRIVATE ${PROJECT_SOURCE_DIR})
  target_sources(${folder} PUBLIC FILE_SET HEADERS BASE_DIRS ${NQ_INCLUDE_ROOT} FILES ${header_files})

  list(JOIN headers "\n" listed)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/public-headers/${folder}.txt CONTENT "${listed}\n")
endfunction()
