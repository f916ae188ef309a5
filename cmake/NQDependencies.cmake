# The libraries NQFoundation is built on, as imported targets: Threads::Threads
# and PkgConfig::<PREFIX> for the pkg-config modules below. The build and the
# installed package configuration both include this file, so a consumer links
# what the build linked. Sets NQ_DEPENDENCY_TARGETS (what NQFoundation links),
# NQ_DEPENDENCY_MODULES (the pkg-config modules, for NQObjectsModel.pc) and
# NQ_DEPENDENCIES_MISSING (what was not found; empty when all were).

set(NQ_DEPENDENCY_TARGETS "")
set(NQ_DEPENDENCY_MODULES "")
set(NQ_DEPENDENCIES_MISSING "")

find_package(Threads QUIET)
if(NOT Threads_FOUND)
  list(APPEND NQ_DEPENDENCIES_MISSING "threads")
endif()
find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
  list(APPEND NQ_DEPENDENCIES_MISSING "pkg-config")
  return()
endif()

macro(nq_dependency prefix)
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${ARGN})
  if(${prefix}_FOUND)
    list(APPEND NQ_DEPENDENCY_TARGETS PkgConfig::${prefix})
  else()
    list(APPEND NQ_DEPENDENCIES_MISSING ${ARGN})
  endif()
  list(APPEND NQ_DEPENDENCY_MODULES ${ARGN})
endmacro()

nq_dependency(YAJL yajl)
nq_dependency(PLIST libplist-2.0)
nq_dependency(URIPARSER liburiparser)
nq_dependency(CURL libcurl)
nq_dependency(LIBZIP libzip)
nq_dependency(ZLIB zlib)
nq_dependency(OPENSSL libcrypto)
nq_dependency(ICU icu-uc icu-i18n)
nq_dependency(FONTCONFIG fontconfig)
nq_dependency(FREETYPE freetype2)
nq_dependency(LIBXML2 libxml-2.0)
nq_dependency(LIBSECRET libsecret-1)
nq_dependency(STB stb)
nq_dependency(XXHASH libxxhash)
