# A full test run builds five trees, and each test program would carry some
# 190 MB of debug info: keep it compressed, in objects and programs alike
# (gdb, addr2line and the sanitizers' symbolizer read it as it is).
add_compile_options(-gz)
add_link_options(-gz)
# Thin archives: a library lists its objects instead of copying them.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
# The asan preset, the largest tree, keeps only functions and lines (-g1):
# that is all a sanitizer report shows.
