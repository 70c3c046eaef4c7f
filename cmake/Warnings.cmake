# Every target in this tree is ours: warnings are errors everywhere. The fuzz
# build hunts crashes, not warnings, so there they stay warnings.
if(KORDAVINE_FUZZ)
  add_compile_options(-Wall -Wextra)
else()
  add_compile_options(-Wall -Wextra -Werror)
endif()
# Doubles must round the same way on every machine: no fused multiply-add, no fast-math.
add_compile_options(-ffp-contract=off)
# GCC 12 flags std::string concatenation as an overlapping copy at -O2/-O3: a known false positive.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
