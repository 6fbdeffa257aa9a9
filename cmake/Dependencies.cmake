# Third-party libraries: libjpeg-turbo (decoding the pictures) and GoogleTest (tests).
# Neither is downloaded here: the set-up scripts build them from Debian's sources, and a
# native Windows build points CMake at its own copies (libjpeg-turbo_DIR, GTest_DIR).

find_package(libjpeg-turbo CONFIG QUIET)
if(TARGET libjpeg-turbo::jpeg-static)
  add_library(skyvane_jpeg ALIAS libjpeg-turbo::jpeg-static)
else()
  find_package(JPEG REQUIRED)
  add_library(skyvane_jpeg ALIAS JPEG::JPEG)
endif()

if(BUILD_TESTING)
  set(SKYVANE_GTEST_SOURCE_DIR "" CACHE PATH "GoogleTest source tree to build with this toolchain")
  if(SKYVANE_GTEST_SOURCE_DIR)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${SKYVANE_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()
