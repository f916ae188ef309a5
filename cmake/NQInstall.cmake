# Installs the two libraries with their public headers, the CMake package
# NQObjectsModel (targets NQ::Foundation and NQ::ObjectsModel, with the
# dependencies found again) and the pkg-config file NQObjectsModel.pc.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(NQ_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/NQObjectsModel)

install(TARGETS NQFoundation NQObjectsModel EXPORT NQObjectsModelTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT NQObjectsModelTargets NAMESPACE NQ:: DESTINATION ${NQ_PACKAGE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/NQObjectsModelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/NQObjectsModelConfig.cmake
  INSTALL_DESTINATION ${NQ_PACKAGE_DIR})
# Before 1.0 a minor version may break what the one before offered.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/NQObjectsModelConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/package/NQObjectsModelConfig.cmake
  ${PROJECT_BINARY_DIR}/package/NQObjectsModelConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/NQDependencies.cmake
  DESTINATION ${NQ_PACKAGE_DIR})

# The prefix as seen from the installed .pc file, so that the package may be
# installed under any prefix (cmake --install --prefix).
file(RELATIVE_PATH NQ_PKG_CONFIG_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" NQ_PKG_CONFIG_TO_PREFIX "${NQ_PKG_CONFIG_TO_PREFIX}")
list(JOIN NQ_DEPENDENCY_MODULES " " NQ_PKG_CONFIG_REQUIRES)
# A sanitized build's programs need the sanitizers' run-time too.
set(NQ_PKG_CONFIG_LIBS "-L\${libdir}" -lNQObjectsModel -lNQFoundation -pthread ${NQ_SANITIZER_FLAGS})
list(JOIN NQ_PKG_CONFIG_LIBS " " NQ_PKG_CONFIG_LIBS)
configure_file(${PROJECT_SOURCE_DIR}/cmake/NQObjectsModel.pc.in ${PROJECT_BINARY_DIR}/package/NQObjectsModel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/NQObjectsModel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
